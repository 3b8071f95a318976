// Colour operations of the software engine on Color3. Every scaling or blending step rounds
// to whole numbers, halves to the even neighbour (127.5 gives 128, 128.5 gives 128).
#pragma once

#include <cstdint>

#include "platform/services.h"  // Rgb
#include "softrender/engine_types.h"

namespace velmora::softrender {

// The low 16 bits of each channel.
Color3 MakeColor(int32_t r, int32_t g, int32_t b);
// The colour of a number red + 256 green + 65536 blue; higher bits are ignored.
Color3 ColorFromRGB(int32_t value);
// R + 256 G + 65536 B, the platform's colour number.
int32_t ColorToRGB(Color3 c);
// Channel by channel, not clamped.
Color3 ColorAdd(Color3 a, Color3 b);
// Each channel times k, rounded.
Color3 ColorScale(Color3 c, double k);
// Each channel a + (b - a) t, rounded: a at t = 0, b at t = 1.
Color3 ColorMix(Color3 a, Color3 b, double t);

// The drawing colour of a platform colour number (its three low bytes).
platform::Rgb RgbOfNumber(int32_t number);
inline platform::Rgb ToRgb(Color3 c) { return RgbOfNumber(ColorToRGB(c)); }

}  // namespace velmora::softrender

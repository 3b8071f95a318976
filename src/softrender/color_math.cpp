// Colour operations of the software engine.
#include "softrender/color_math.h"

#include <cmath>

namespace velmora::softrender {
namespace {
// A rounded channel value, held within the 16-bit range of a channel.
int16_t RoundChannel(double v) {
  // NaN becomes 0. Other values are clamped after rounding, so 40000.4 gives 32767 and -1e9 gives
  // -32768.
  if (std::isnan(v)) return 0;
  v = std::nearbyint(v);
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}
}  // namespace

Color3 MakeColor(int32_t r, int32_t g, int32_t b) {
  // Only the low 16 bits are kept and then read as signed: 65536 + 5 gives 5, and 65535 gives -1.
  return {static_cast<int16_t>(r & 0xFFFF), static_cast<int16_t>(g & 0xFFFF),
          static_cast<int16_t>(b & 0xFFFF)};
}

Color3 ColorFromRGB(int32_t value) {
  // Each mask picks one byte and the division moves it down, so 65793 (1 + 256 + 65536) gives (1,
  // 1, 1).
  return {static_cast<int16_t>(value & 255), static_cast<int16_t>((value & 65280) / 256),
          static_cast<int16_t>((value & 16711680) / 65536)};
}

// Channels are not clamped, so a negative or over-255 channel gives a number outside 0..16777215.
int32_t ColorToRGB(Color3 c) { return c.R + 256 * c.G + 65536 * c.B; }

Color3 ColorAdd(Color3 a, Color3 b) {
  // The int sum is narrowed back to 16 bits and wraps, so 30000 + 30000 gives -5536.
  return {static_cast<int16_t>(a.R + b.R), static_cast<int16_t>(a.G + b.G),
          static_cast<int16_t>(a.B + b.B)};
}

Color3 ColorScale(Color3 c, double k) {
  return {RoundChannel(c.R * k), RoundChannel(c.G * k), RoundChannel(c.B * k)};
}

Color3 ColorMix(Color3 a, Color3 b, double t) {
  // Mixing 0 and 255 at t = 0.5 gives 127.5, which RoundChannel turns into 128.
  return {RoundChannel(a.R + (b.R - a.R) * t), RoundChannel(a.G + (b.G - a.G) * t),
          RoundChannel(a.B + (b.B - a.B) * t)};
}

platform::Rgb RgbOfNumber(int32_t n) {
  // Each byte is masked after the shift, so 16777215 gives 255 in every channel.
  return {static_cast<uint8_t>(n & 255), static_cast<uint8_t>((n >> 8) & 255),
          static_cast<uint8_t>((n >> 16) & 255)};
}

}  // namespace velmora::softrender

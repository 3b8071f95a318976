// The Windows bitmap file that the image export writes: 24-bit colour, uncompressed, rows
// bottom-up and padded to four bytes, behind the 14-byte file header and the 40-byte info
// header. Pure C++; the pixels come from the view's frame grab.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::files {

// The pixels of an image, top row first; each pixel 0xAARRGGBB (the alpha byte is ignored),
// `stride` pixels from the start of one row to the next.
struct PixelView {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;
  size_t stride = 0;
};

// The bytes of the bitmap file; nothing when the size is not positive or too large for the
// file's 32-bit size fields.
std::optional<std::string> EncodeBmp24(const PixelView& image);

// Writes the bitmap to `path`, replacing any file there safely (a failed write leaves the
// old file intact). False on failure.
bool SaveBmp24(const std::string& path, const PixelView& image);

}  // namespace velmora::files

// Writing 24-bit Windows bitmap files.
#include "files/bmp_image.h"

#include "platform/atomic_file.h"

namespace velmora::files {
namespace {

// Writes the low 16 bits of `v` low byte first, as the bitmap format needs, and drops the higher
// bits; for example, 0x1234 becomes the bytes 0x34 0x12.
void PutU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Writes the low half first, so the 32-bit value is stored little-endian.
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// This is the combined size of both headers and also the offset where the pixel data begins.
constexpr uint32_t kHeaderBytes = 14 + 40;
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

}  // namespace

std::optional<std::string> EncodeBmp24(const PixelView& image) {
  if (image.width <= 0 || image.height <= 0 || !image.pixels ||
      image.stride < static_cast<size_t>(image.width))
    return std::nullopt;
  // Each row is rounded up to a multiple of four bytes; for example, width 5 gives 15 bytes, and
  // (15 + 3) / 4 * 4 gives 16, so each row gets one padding byte.
  const uint64_t rowBytes = (uint64_t(image.width) * 3 + 3) / 4 * 4;
  const uint64_t dataBytes = rowBytes * uint64_t(image.height);
  // The sizes are computed in 64 bits, so width times height cannot wrap, and the total must fit
  // the file's signed 32-bit size field.
  if (dataBytes + kHeaderBytes > 0x7FFFFFFFu) return std::nullopt;

  std::string out;
  out.reserve(static_cast<size_t>(dataBytes + kHeaderBytes));
  // File header.
  out += "BM";
  PutU32(out, static_cast<uint32_t>(dataBytes + kHeaderBytes));
  // These are the two reserved 16-bit fields, both zero.
  PutU32(out, 0);
  PutU32(out, kHeaderBytes);
  // Info header.
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(image.width));
  PutU32(out, static_cast<uint32_t>(image.height));  // positive: rows bottom-up
  PutU16(out, 1);                                    // planes
  PutU16(out, 24);                                   // bits per pixel
  PutU32(out, 0);                                    // no compression
  PutU32(out, static_cast<uint32_t>(dataBytes));
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  // The palette colour count and the important colour count are both 0, since a 24-bit image has
  // no palette.
  PutU32(out, 0);
  PutU32(out, 0);
  // Pixels, bottom row first, blue green red.
  const size_t padding = static_cast<size_t>(rowBytes - uint64_t(image.width) * 3);
  // A positive height means the rows are stored bottom-up, so source rows are read from last to
  // first; `stride` is counted in pixels.
  for (int y = image.height - 1; y >= 0; --y) {
    const uint32_t* row = image.pixels + static_cast<size_t>(y) * image.stride;
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = row[x];
      // From 0xAARRGGBB the low byte is blue, then green, then red; the alpha byte is never
      // written.
      out.push_back(static_cast<char>(p & 0xFF));
      out.push_back(static_cast<char>((p >> 8) & 0xFF));
      out.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    out.append(padding, '\0');
  }
  return out;
}

bool SaveBmp24(const std::string& path, const PixelView& image) {
  auto bytes = EncodeBmp24(image);
  // Every bitmap file begins with "BM".
  return bytes && platform::WriteFileAtomically(path, *bytes, nullptr, platform::Staging::Auto,
                                                "BM");
}

}  // namespace velmora::files

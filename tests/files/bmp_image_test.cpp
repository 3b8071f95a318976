// The 24-bit bitmap writer: header fields, row padding and pixels as a reader sees them.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

#include "files/bmp_image.h"
#include "platform/atomic_file.h"
#include "support/qt_app.h"

namespace velmora::files {
namespace {

uint32_t U32At(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

std::vector<uint32_t> Pattern(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[size_t(y) * w + x] = 0xFF000000u | uint32_t((x * 37) & 0xFF) << 16 |
                              uint32_t((y * 53) & 0xFF) << 8 | uint32_t((x + y) * 11 & 0xFF);
  return px;
}

TEST(Bmp24, HeaderAndPaddedRows) {
  const int w = 101, h = 37;  // an odd width: each row of 303 bytes is padded to 304
  auto px = Pattern(w, h);
  auto bytes = EncodeBmp24({w, h, px.data(), size_t(w)});
  ASSERT_TRUE(bytes);
  const std::string& b = *bytes;
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(b.size(), 54u + 304u * 37u);
  EXPECT_EQ(U32At(b, 2), b.size());
  EXPECT_EQ(U32At(b, 10), 54u);  // pixel data offset
  EXPECT_EQ(U32At(b, 14), 40u);  // info header size
  EXPECT_EQ(U32At(b, 18), uint32_t(w));
  EXPECT_EQ(U32At(b, 22), uint32_t(h));  // positive: bottom-up
  EXPECT_EQ(uint8_t(b[28]), 24);         // bits per pixel
  EXPECT_EQ(U32At(b, 30), 0u);           // uncompressed
  // The first pixel stored is the bottom-left one, as blue, green, red.
  const uint32_t bl = px[size_t(h - 1) * w];
  EXPECT_EQ(uint8_t(b[54]), bl & 0xFF);
  EXPECT_EQ(uint8_t(b[55]), (bl >> 8) & 0xFF);
  EXPECT_EQ(uint8_t(b[56]), (bl >> 16) & 0xFF);
}

TEST(Bmp24, ReadsBackWithTheSamePixels) {
  velmora::testing::EnsureApp();
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{700, 700}}) {
    SCOPED_TRACE(w);
    // A stride wider than the image, as a frame grab may have.
    const size_t stride = size_t(w) + 5;
    std::vector<uint32_t> px(stride * h, 0xFFFFFFFFu);
    auto pattern = Pattern(w, h);
    for (int y = 0; y < h; ++y)
      std::copy_n(pattern.begin() + size_t(y) * w, w, px.begin() + size_t(y) * stride);
    const std::string path = ::testing::TempDir() + "velmora_bmp_test.bmp";
    ASSERT_TRUE(SaveBmp24(path, {w, h, px.data(), stride}));
    QImage img(QString::fromStdString(path), "BMP");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), w);
    EXPECT_EQ(img.height(), h);
    EXPECT_EQ(img.depth(), 32);  // Qt reads 24-bit files as RGB32
    bool same = true;
    for (int y = 0; y < h && same; ++y)
      for (int x = 0; x < w && same; ++x)
        same = (img.pixel(x, y) & 0xFFFFFFu) == (pattern[size_t(y) * w + x] & 0xFFFFFFu);
    EXPECT_TRUE(same);
    std::remove(path.c_str());
  }
}

TEST(Bmp24, RefusesEmptyImagesAndKeepsTheOldFileOnFailure) {
  uint32_t one = 0;
  EXPECT_FALSE(EncodeBmp24({0, 5, &one, 1}));
  EXPECT_FALSE(EncodeBmp24({5, -1, &one, 5}));
  EXPECT_FALSE(EncodeBmp24({2, 1, nullptr, 2}));
  EXPECT_FALSE(EncodeBmp24({100000, 100000, &one, 100000}));  // beyond the 32-bit size field
  const std::string path = ::testing::TempDir() + "velmora_bmp_keep.bmp";
  ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
  EXPECT_FALSE(SaveBmp24(path, {0, 0, &one, 0}));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "old");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace velmora::files

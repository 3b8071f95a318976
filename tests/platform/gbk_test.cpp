// GBK conversion through iconv: exact round trips, the replacement for what GBK cannot hold, strictness.
#include "platform/gbk.h"

#include <gtest/gtest.h>

using namespace velmora;

// Ten Chinese characters take two bytes each in GBK, so the result is 20 bytes; the first pair is
// checked byte by byte, and converting back must give exactly the original UTF-8.
TEST(Gbk, RoundTripsChinese) {
  std::string utf8 = "顶点或三角形数目太多";
  auto bytes = gbk::FromUtf8(utf8);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 20u);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xb6);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), 0xa5);
  auto back = gbk::ToUtf8(*bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, utf8);
}

TEST(Gbk, AsciiPassesThroughAndUnmappableIsReplaced) {
  EXPECT_EQ(*gbk::FromUtf8("x^2+y^2=0\r\n"), "x^2+y^2=0\r\n");
  // Characters GBK cannot hold, a snowman and an emoji, each become one replacement character: '?'
  // by default, or the character given as the second argument, while ASCII passes unchanged.
  EXPECT_EQ(*gbk::FromUtf8("a☃b😀c"), "a?b?c");
  EXPECT_EQ(*gbk::FromUtf8("a☃b", '_'), "a_b");
}

// Bad or truncated input yields no value rather than partial text, and the UTF-8 check rejects an
// encoded surrogate.
TEST(Gbk, StrictOnBadInput) {
  EXPECT_FALSE(gbk::ToUtf8(std::string("\xff\xff", 2)).has_value());
  EXPECT_FALSE(gbk::ToUtf8(std::string("\xb6", 1)).has_value());  // truncated pair
  EXPECT_FALSE(gbk::FromUtf8(std::string("\xc3", 1)).has_value());
  EXPECT_FALSE(gbk::IsValidUtf8(std::string("\xed\xa0\x80", 3)));  // surrogate
  EXPECT_TRUE(gbk::IsValidUtf8("θφ中"));
}

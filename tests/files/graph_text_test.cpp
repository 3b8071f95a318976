// The text layer of the graph files: number forms, strict and lenient numbers, lines,
// comments, sections, key lines and rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/graph_text.h"
#include "platform/numtext.h"

namespace velmora::files {
namespace {

TEST(GraphNumberForms, TableOfBothForms) {
  struct Case {
    double value;
    const char* bare;
    const char* leading;
  };
  const Case cases[] = {
      {0.5, ".5", "0.5"},
      {-0.25, "-.25", "-0.25"},
      {1.5, "1.5", "1.5"},
      {-3, "-3", "-3"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {1.0 / 3 / 1e6, "3.33333333333333E-07", "3.33333333333333E-07"},
      {-2.5e16, "-2.5E+16", "-2.5E+16"},
      {1.0 / 3, ".333333333333333", "0.333333333333333"},
      {6.283185307179586, "6.28318530717959", "6.28318530717959"},
      {1e-5, "1E-05", "1E-05"},
      {123456789012345.0, "123456789012345", "123456789012345"},
      {1e300, "1E+300", "1E+300"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BarePointText(c.value).value_or("?"), c.bare) << c.value;
    EXPECT_EQ(LeadingZeroText(c.value).value_or("?"), c.leading) << c.value;
  }
}

TEST(GraphNumberForms, NonFiniteValuesCannotBeWritten) {
  for (double v : {std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(BarePointText(v));
    EXPECT_FALSE(LeadingZeroText(v));
  }
}

// Whatever the value, the written text reads back by the strict rule to a value within the
// 15 significant digits written, and writing that value again gives the same text.
TEST(GraphNumberForms, WrittenTextsReadBackAndAreStable) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(-10, 10);
  std::uniform_int_distribution<int> exp10(-40, 40);
  for (int i = 0; i < 5000; ++i) {
    double v = mant(rng) * std::pow(10.0, exp10(rng));
    for (auto form : {&BarePointText, &LeadingZeroText}) {
      std::string text = *form(v);
      auto back = StrictNumber(text);
      ASSERT_TRUE(back) << text;
      EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14) << text;
      EXPECT_EQ(*form(*back), text);
    }
  }
}

TEST(GraphNumbers, StrictRule) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"-2", -2.0},     {"  1.5  ", 1.5},  {".5", 0.5},       {"5.", 5.0},
      {"1E-05", 1e-5},  {"2.5e+16", 2.5e16}, {"+3", 3.0},      {"", std::nullopt},
      {"  ", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
      {"1.2.3", std::nullopt}, {"1E", std::nullopt}, {"1E400", std::nullopt},
      {"-1E400", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"0x10", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(StrictNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(GraphNumbers, LenientRuleAndIntegerFields) {
  EXPECT_EQ(LenientNumber("12abc"), 12);
  EXPECT_EQ(LenientNumber("abc"), 0);
  EXPECT_EQ(LenientNumber(""), 0);
  EXPECT_EQ(LenientNumber("   -7.25 rest"), -7.25);
  EXPECT_EQ(LenientNumber("3e2x"), 300);
  EXPECT_EQ(LenientNumber("3ex"), 3);  // an exponent without digits is not part of it
  EXPECT_EQ(LenientNumber("-"), 0);
  EXPECT_TRUE(std::isinf(LenientNumber("1E400")));

  // Halves go to the even neighbour; values beyond the field's range fail.
  EXPECT_EQ(LenientInt16("1.5"), 2);
  EXPECT_EQ(LenientInt16("2.5"), 2);
  EXPECT_EQ(LenientInt16("-0.5"), 0);
  EXPECT_EQ(LenientInt16("32767"), 32767);
  EXPECT_EQ(LenientInt16("32768"), std::nullopt);
  EXPECT_EQ(LenientInt16("-32768"), -32768);
  EXPECT_EQ(LenientInt32("2147483647"), 2147483647);
  EXPECT_EQ(LenientInt32("2147483648"), std::nullopt);
  EXPECT_EQ(LenientInt32("1E400"), std::nullopt);
  EXPECT_EQ(StrictInt16("12abc"), std::nullopt);
  EXPECT_EQ(StrictInt16(" 30 "), 30);
  EXPECT_EQ(StrictInt16("40000"), std::nullopt);
}

TEST(GraphLines, LineEndsCommentsAndCounter) {
  // CR LF, a lone CR and a lone LF all end a line; the last line needs no line end.
  GraphLineReader r("  a  \r\nb\rc\n\r\n'x\n d 'e\nlast");
  std::vector<std::string> meaningful;
  std::vector<int> numbers;
  std::string_view line;
  while (r.NextMeaningfulLine(line)) {
    meaningful.emplace_back(line);
    numbers.push_back(r.lineCount());
  }
  EXPECT_EQ(meaningful, (std::vector<std::string>{"a", "b", "c", "d", "last"}));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 6, 7}));
}

TEST(GraphLines, SectionsEndAtABracketEvenWithATrailingComment) {
  GraphLineReader r(
      "junk\r\n[One]\r\nk=1\r\n'[Two] commented out\r\nk=2\r\n[two] 'tail\r\nk=3\r\n[Three]\r\n");
  ASSERT_TRUE(r.FindSection("[ONE]"));
  std::vector<std::string> keys;
  std::string_view line;
  while (r.NextInSection(line)) keys.emplace_back(line);
  EXPECT_EQ(keys, (std::vector<std::string>{"k=1", "k=2"}));
  // The line that ended the section is the candidate for the next head.
  ASSERT_TRUE(r.FindSection("[TWO]"));
  ASSERT_TRUE(r.NextInSection(line));
  EXPECT_EQ(line, "k=3");
  EXPECT_FALSE(r.NextInSection(line));
  // A head that is not found consumes the rest: later heads are not found either.
  EXPECT_FALSE(r.FindSection("[MISSING]"));
  EXPECT_FALSE(r.FindSection("[THREE]"));
}

TEST(GraphLines, KeyLinesAndRows) {
  auto kv = SplitKeyLine("Name= a=b");
  ASSERT_TRUE(kv);
  EXPECT_EQ(kv->key, "Name");
  EXPECT_EQ(kv->value, " a=b");
  EXPECT_FALSE(SplitKeyLine("no key here"));
  EXPECT_EQ(SplitFields("1,,2,"), (std::vector<std::string_view>{"1", "", "2", ""}));
  EXPECT_EQ(SplitFields(""), (std::vector<std::string_view>{""}));
  // With a limit the split stops at the first field beyond it.
  EXPECT_EQ(SplitFields("1,,2,", 4), (std::vector<std::string_view>{"1", "", "2", ""}));
  EXPECT_EQ(SplitFields("1,,2,", 3), (std::vector<std::string_view>{"1", "", "2", ""}));
  EXPECT_EQ(SplitFields("1,,2,", 2), (std::vector<std::string_view>{"1", "", "2"}));
  EXPECT_EQ(SplitFields(std::string(1 << 20, ','), 8).size(), 9u);
  EXPECT_TRUE(EqualsNoCase("[surface]", "[SURFACE]"));
  EXPECT_FALSE(EqualsNoCase("[surface", "[SURFACE]"));
}

}  // namespace
}  // namespace velmora::files

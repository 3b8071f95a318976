// Number texts: the typed-number grammar, the four number forms, and independence from the locale.
#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace velmora::numtext;

// Blanks or tabs around the number, an optional sign, digits on either side of the point and an
// optional exponent are accepted; 1e-400 underflows and parses as 0.
TEST(ParseNumber, AcceptsTheGrammar) {
  struct Case { const char* text; double value; } cases[] = {
      {"0", 0}, {"2", 2}, {"-2", -2}, {"+3.5", 3.5}, {".5", 0.5}, {"5.", 5}, {" 6.28", 6.28},
      {"\t-3.14 ", -3.14}, {"1e3", 1000}, {"2.5E-4", 2.5e-4}, {"-.25e+1", -2.5}, {"1e-400", 0},
  };
  for (const auto& c : cases) {
    auto v = ParseNumber(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
}

// Lone signs or points, hex, separators, inner spaces, incomplete exponents, inf, nan, a non-ASCII
// digit and overflow such as 1e400 are all rejected, and IsNumeric agrees with ParseNumber on
// each.
TEST(ParseNumber, RejectsEverythingElse) {
  for (const char* t : {"", " ", "-", "+", ".", "1a", "--1", "1-", "inf", "nan", "0x10", "1,5",
                        "1 000", "e5", "1e", "1e+", "1.2.3", "1e400", "-1e400", "١"}) {
    EXPECT_FALSE(ParseNumber(t).has_value()) << t;
    EXPECT_FALSE(IsNumeric(t)) << t;
  }
}

TEST(ParseNumber, IgnoresTheProcessLocale) {
  // Saves the numeric locale and restores it at the end; the checks run only if a locale with a
  // comma decimal point can be set, and they must still see a point.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_DOUBLE_EQ(*ParseNumber("1.5"), 1.5);
    EXPECT_EQ(PatternText(1.5, "0.00"), "1.50");
    EXPECT_EQ(SignedNumberText(0.5), " .5");
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberTexts, Forms) {
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(-2), "-2");
  EXPECT_EQ(IntegerText(360), "360");

  // SignedNumberText puts a space before positives and drops the zero before a fraction, while
  // LocaleNumberText keeps it; both use E notation for 1e15 and 0.00001, and 0.1 + 0.2 shows as .3
  // and 0.3.
  struct Case { double v; const char* signedText; const char* localeText; } cases[] = {
      {2, " 2", "2"},         {-2, "-2", "-2"},       {0.5, " .5", "0.5"},
      {6.28, " 6.28", "6.28"}, {-3.14, "-3.14", "-3.14"}, {0, " 0", "0"},
      {-0.25, "-.25", "-0.25"}, {1e15, " 1E+15", "1E+15"}, {0.00001, " 1E-05", "1E-05"},
      {0.1 + 0.2, " .3", "0.3"}, {12345.678, " 12345.678", "12345.678"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignedNumberText(c.v), c.signedText) << c.v;
    EXPECT_EQ(LocaleNumberText(c.v), c.localeText) << c.v;
  }
}

TEST(NumberTexts, Patterns) {
  // A 0 always prints a digit and a # only a needed one, yet the point stays, so 2 with 0.###
  // gives 2.; values round to the pattern, 0.999 to 1.00, and -0.0001 loses its sign.
  struct Case { double v; const char* pattern; const char* text; } cases[] = {
      {360, "0.0", "360.0"},   {6.28 * 180 / 3.14, "0.0", "360.0"}, {360 * 3.14 / 180, "0.000", "6.280"},
      {1.5, "0.00", "1.50"},   {-1.0 / 3, "0.000", "-0.333"},       {2, "0.###", "2."},
      {1.5, "0.###", "1.5"},   {1.23456, "0.###", "1.235"},         {-0.0001, "0.00", "0.00"},
      {0.999, "0.00", "1.00"}, {7, "0", "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(PatternText(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(NumberTexts, ShortestRoundTrips) {
  // ShortestText must give text that ParseDouble reads back to the identical double, a tiny
  // negative and a large exponent included; ParseDouble accepts no leading blank.
  for (double v : {0.1, 1.0 / 3, -2.5e-300, 6.02214076e23}) {
    auto back = ParseDouble(ShortestText(v));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, v);
  }
  EXPECT_FALSE(ParseDouble(" 1").has_value());
}

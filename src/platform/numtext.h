// Number texts: the one grammar for numbers typed into boxes, and the forms in which the
// program writes numbers into boxes and labels. "." is always the decimal separator; nothing
// here depends on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::numtext {

// Parses a number typed by the user: optional blanks, an optional sign, digits with an
// optional point and fraction (".5" and "5." are accepted), an optional exponent
// ("1e3", "2.5E-4"), optional trailing blanks. No inf, nan, hex or thousands separators;
// values out of the double range are rejected. Returns nothing when the text is not a number.
std::optional<double> ParseNumber(std::string_view text);

// True when ParseNumber accepts the text.
bool IsNumeric(std::string_view text);

// Locale-free conversions of the shortest round-trip kind, for files and tests.
std::optional<double> ParseDouble(std::string_view text);  // strict, whole text, same grammar
std::string ShortestText(double value);                     // std::to_chars shortest form

// Integer text: the decimal digits with "-" for negatives ("0", "-2", "360").
std::string IntegerText(long long value);

// Signed number text: "." as decimal point, no zero before the point, up to 15 significant
// digits, exponent form for very large and very small magnitudes, and one leading blank when
// the number is not negative (" 2", "-2", " .5", " 6.28", " 1E+15", " 1E-05").
std::string SignedNumberText(double value);

// Locale number text: the number with up to 15 significant digits, trailing zeros dropped,
// "." as decimal point ("6.28", "-3.14", "0.5").
std::string LocaleNumberText(double value);

// Pattern text for the patterns "0", "0.0", "0.00", "0.000" (fixed decimals) and "0.###"
// (up to three decimals, trailing zeros dropped; the point stays when no decimal is left,
// as in "2."). Rounds to the nearest; a result that rounds to zero carries no minus sign.
std::string PatternText(double value, std::string_view pattern);

}  // namespace velmora::numtext

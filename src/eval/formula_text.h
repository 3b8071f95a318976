// Formula text rewriting: the members that turn a user's formula into a text that the
// evaluator reads. Preparing members rename coordinate letters and put every variable letter
// in brackets; number writers put the decimal text of a value in place of a variable letter;
// ReplaceS turns minus signs into additions of a product with -1. None of them fails on any
// text; each changes its text argument in place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::eval {

// --- preparation -------------------------------------------------------------------
// Removes every blank, tab, CR and LF.
void SqueezeSpaces(std::string& inval);
// True for the characters SqueezeSpaces removes.
inline bool IsSqueezedOut(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// The length of the text once SqueezeSpaces has run, without changing it.
std::size_t SqueezedLength(std::string_view text);
// These four leave the text unchanged.
void ReplacePI(std::string& inval);
void Replacem(std::string& inval);
void ReplaceE(std::string& inval);
void ReplaceRlog(std::string& inval);

// Letter renamers, without regard to words ("z"->"x", "y"->"x", "t"->"x", "u"->"x",
// "v"->"x", "z"->"0"); nothing in the program calls them.
void ReplaceSz(std::string& inval);
void Replacexy(std::string& inval);
void Replacet(std::string& inval);
void Replacexu(std::string& inval);
void Replacexv(std::string& inval);
void ReplaceZ0(std::string& inval);

// Coordinate renamers of cylindrical and spherical solids: "r"->"x", "t"->"y", "p"->"z".
// A letter that belongs to a built-in function name followed by "(" stays (the p of exp).
void Replacexr(std::string& inval);
void Replaceyt(std::string& inval);
void Replacezp(std::string& inval);

// Bracketing: every variable letter becomes the letter in brackets ("x" -> "(x)"), each
// occurrence once; letters of built-in function names followed by "(" stay.
void Replaceq(std::string& inval);
void Replaceqy(std::string& inval);
void Replaceqz(std::string& inval);
void Replaceqt(std::string& inval);
void Replacequ(std::string& inval);
void Replaceqv(std::string& inval);

// A solid's evaluation text as the plot commands prepare it: the formula (without its
// trailing "=0") lower-cased, blanks removed, in curved coordinates r, t, p renamed x, y, z,
// then every x, y, z bracketed. A text that is longer than the parser reads
// (Class1::kMaxTextLength) even without its blanks comes back as it was, without the letter
// passes: its evaluation fails as the parser fails it.
std::string PrepareSolidText(std::string_view formula, bool curved);
// Its letter passes alone, on a text of any length: in curved coordinates r, t, p renamed
// x, y, z, then every x, y, z bracketed.
void RenameAndBracket(std::string& t, bool curved);

// --- after the numbers are written ---------------------------------------------------
// A minus right after "^" stays; "/-" becomes "*(-1)/"; every other "-" becomes "+(-1)*".
// What stands before a minus is read from the text as rewritten so far.
void ReplaceS(std::string& inval);
// The same rewriting of `source` into `out` (which must not alias it and keeps its space).
void ReplaceSInto(std::string_view source, std::string& out);

// --- number writers ------------------------------------------------------------------
// Each puts NumberText(value) in place of every occurrence of its letter, except the x of
// "exp" and letters of built-in function names followed by "(".
void ReplaceX(std::string& inval, double X);
void Replacey(std::string& inval, double Y);
void Replacez(std::string& inval, double Z);
void Replaceu(std::string& inval, double U);
void Replacev(std::string& inval, double V);
void ReplaceDt(std::string& inval, double t);

// The number text of a value: up to 15 significant digits, "0" before the point below 1,
// magnitudes in (0.00001, 0.1) cut toward zero to seven decimals, magnitudes of 0.00001 or
// less "0", magnitudes of 1E+15 or more in exponent form ("1E+15").
std::string NumberText(double v);

// The same into a buffer of at least kNumberTextCapacity characters; returns the length.
inline constexpr std::size_t kNumberTextCapacity = 32;
std::size_t WriteNumberText(double v, char* out);

// Writes `source` into `out` with `number` in place of each occurrence of `letter` that a
// number writer replaces (the rules of ReplaceX for "x", of Replacey etc. for the others).
// `out` must not alias `source`; it keeps its capacity, so a reused `out` does not allocate.
void SubstituteNumber(std::string_view source, char letter, std::string_view number,
                      std::string& out);

// The runs of name characters (letters, digits, "_") of a text, asked in increasing order
// of position: each run is scanned once, so a pass over the text stays linear.
class NameRuns {
 public:
  explicit NameRuns(std::string_view text) : text_(text) {}
  // True when the character at i belongs to a built-in function name that is followed by
  // "(": such a letter is part of the name (the x of exp, the t of tan), not a variable.
  bool InBuiltinCall(std::size_t i);

 private:
  std::string_view text_;
  std::size_t first_ = 0, end_ = 0;  // the last run asked for
  bool builtin_ = false;
};

// Calls site(p) for each position p, in order, of an occurrence of `letter` that a number
// writer replaces: every occurrence except the x of "exp" and letters of built-in function
// names followed by "(".
template <class Site>
void ForEachNumberSite(std::string_view text, char letter, Site&& site) {
  NameRuns runs(text);
  for (std::size_t p = text.find(letter); p != std::string_view::npos; p = text.find(letter, p + 1)) {
    const bool exp_x = letter == 'x' && p > 0 && text.substr(p - 1, 3) == "exp";
    if (!exp_x && !runs.InBuiltinCall(p)) site(p);
  }
}

// --- other members -------------------------------------------------------------------
// False when two "x" stand side by side somewhere in the text.
bool ISXX(std::string_view inval);
// How many places of the text `C` starts at, overlapping places counted; 0 for an empty C.
int NumOccStr(std::string_view inval, std::string_view C);
// Puts r in place of the characters first..last (1-based); unchanged when first > last or
// either lies beyond the text.
void ReplaceRange(std::string& text, long first, long last, std::string_view r);

}  // namespace velmora::eval

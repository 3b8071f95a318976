// The one-level split of the display notation: the scan for the loosest sign at bracket
// depth 0, the signs written with "#", the power rules, calls and keywords, the Greek table
// and the field splitters.
#include "formula/parse_formula.h"

#include <array>

#include "platform/numtext.h"

namespace velmora::formula {
namespace {

// The full-width colon is matched byte for byte at depth 0 as a sign of several bytes; kGrave is
// the juxtapose sign that CallRecord puts between "d" and a variable.
constexpr std::string_view kFullWidthColon = "：";
constexpr std::string_view kGrave = "`";

// How much of the power rules a split applies. The rules only look at the Op of the base's
// split and, for the angle functions, at the Op of the call's inner text, so those inner
// splits never need the rules' own nested splits; this keeps the nesting of ParseFormula
// within three levels, whatever the text.
enum class Mode {
  Full,     // every rule
  OpOnly,   // the rules that decide the Op (the Arg texts may differ from a full split)
  Shallow,  // no power rules
};

// Declared ahead because PowerRecord splits the base with Split.
FormulaParts Split(std::string_view text, Mode mode);

// The pieces are joined with one allocation, sized to their total length.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  size_t n = 0;
  for (auto p : pieces) n += p.size();
  out.reserve(n);
  for (auto p : pieces) out += p;
  return out;
}

// The number that a text begins with (blanks, a sign, digits, a fraction, an exponent),
// 0 when it begins with none.
double LeadingNumber(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  size_t start = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  size_t end = i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') { ++j; ++expDigits; }
    if (expDigits > 0) end = j;
  }
  auto v = numtext::ParseNumber(t.substr(start, end - start));
  return v ? *v : 0;
}

// The power rules, applied when "^" is recorded with the base `left` and the exponent
// `right` (not yet stripped).
FormulaParts PowerRecord(std::string_view left, std::string_view right, Mode mode) {
  FormulaParts r;
  r.Op = Op::Power;
  r.Arg1 = std::string(left);
  r.Arg2 = StripParens(right);
  // A shallow split only strips the exponent's brackets, so nested splits stop here.
  if (mode == Mode::Shallow) return r;
  std::string base = StripParens(left);
  FormulaParts b = Split(base, Mode::Shallow);
  // A base in brackets that is a subscript loses its brackets: "(x_1)^2" has the base "x_1".
  if (b.Op == Op::Subscript) r.Arg1 = base;
  // A named call used as a base is turned around: "sin(x)^2" becomes the juxtaposition of
  // "sin^(2)" and "(x)". A bracket with no name, or a "sym" call, stays a power.
  if (b.Op == Op::Call && !b.Arg2.empty() && b.Arg2 != "sym") {
    std::string exponent = std::move(r.Arg2);
    r.Op = Op::Juxtapose;
    r.Arg1 = Join({b.Arg2, "^(", exponent, ")"});
    r.Arg2 = Join({"(", b.Arg1, ")"});
    if (mode == Mode::Full && IsAngleFunction(b.Arg2)) {
      Op inner = Split(b.Arg1, Mode::OpOnly).Op;
      // In a full split an angle function keeps no brackets around a plain or juxtaposed argument,
      // so "sin(x)^2" gives "x"; only the Op of the inner split is read, so OpOnly is enough.
      if (inner == Op::Plain || inner == Op::Juxtapose) r.Arg2 = b.Arg1;
    }
  }
  return r;
}

// Rule of the calls and keywords, for a text whose last ")" closes its first "(" level.
FormulaParts CallRecord(std::string_view text) {
  // Split calls this only when the text ends with the ")" that closes its first "(", so the "(" is
  // found and inner is the text between that bracket and the last one.
  size_t open = text.find('(');
  std::string_view name = text.substr(0, open);
  std::string_view inner = text.substr(open + 1, text.size() - open - 2);
  // F(k) is the k-th comma field of the inner text, counted from 1, with commas inside brackets
  // ignored; it is empty when there are fewer fields.
  auto F = [&](int k) { return Field(inner, ',', k); };
  FormulaParts r;
  auto differential = [](std::string_view var) { return Join({"d", kGrave, var}); };

  // Example: "int(x^2,x,0,1)" gives the integrand "x^2", the differential "d`x", the lower limit
  // "0" and the upper limit "1"; an empty variable gives no differential.
  if (name == "int") {
    r.Op = Op::Integral;
    r.Arg1 = F(1);
    std::string f2 = F(2);
    if (!f2.empty()) r.Arg2 = differential(f2);
    r.Arg3 = F(3);
    r.Arg4 = F(4);
  } else if (name == "int2" || name == "ints") {
    r.Op = name == "int2" ? Op::DoubleIntegral : Op::SurfaceIntegral;
    r.Arg1 = F(1);
    r.Arg2 = F(2);
    if (!r.Arg2.empty()) r.Arg2 = differential(r.Arg2);
    std::string f3 = F(3);
    // Example: "int2(f,x,y,D)" gives the differentials "d`x:d`y" (a signless colon join) and the
    // region "D".
    if (!f3.empty()) r.Arg2 += Join({":", differential(f3)});
    r.Arg3 = F(4);
  } else if (name == "int3") {
    r.Op = Op::TripleIntegral;
    r.Arg1 = F(1);
    r.Arg2 = F(2);
    if (!r.Arg2.empty()) r.Arg2 = differential(r.Arg2);
    for (int k : {3, 4}) {
      std::string f = F(k);
      // The triple integral's differentials are joined with no separator, as in "d`xd`yd`z", and
      // the region is the fifth field.
      if (!f.empty()) r.Arg2 += differential(f);
    }
    r.Arg3 = F(5);
  } else if (name == "intc") {
    r.Op = Op::ContourIntegral;
    r.Arg1 = F(1);
    // The contour integral's differential is built even from an empty field, giving "d`" alone.
    r.Arg2 = differential(F(2));
    r.Arg3 = F(3);
  } else if (name == "sum" || name == "prod" || name == "or" || name == "and") {
    r.Op = name == "sum"    ? Op::Sum
           : name == "prod" ? Op::Product
           : name == "or"   ? Op::BigUnion
                            : Op::BigIntersection;
    r.Arg1 = F(1);
    r.Arg2 = F(2);
    r.Arg3 = F(3);
  } else if (name == "qd" || name == "QD" || name == "xs" || name == "XS" || name == "vert") {
    r.Op = (name == "qd" || name == "QD")   ? Op::Congruent
           : (name == "xs" || name == "XS") ? Op::Similar
                                            : Op::Perpendicular;
    r.Arg1 = F(1);
    r.Arg2 = F(2);
  } else if (name == "conj" || name == "vec" || name == "abs" || name == "arc" ||
             name == "sqr" || name == "tri" || name == "para" || name == "ang") {
    r.Op = name == "conj"  ? Op::Conj
           : name == "vec" ? Op::Vec
           : name == "abs" ? Op::Abs
           : name == "arc" ? Op::ArcAccent
           : name == "sqr" ? Op::SquareRoot
           : name == "tri" ? Op::Triangle
           : name == "para" ? Op::Parallelogram
                            : Op::Angle;
    // These constructs take the whole inner text, commas included, as their one operand.
    r.Arg1 = std::string(inner);
  } else if (name == "diff") {
    std::string f2 = F(2), f3 = F(3);
    r.Op = Op::Dot;
    // Example: "diff(y,2,x)" gives "d^(2)/dx^(2)" joined by a dot to "y".
    r.Arg1 = Join({"d^(", f2, ")/d", f3, "^(", f2, ")"});
    r.Arg2 = F(1);
  } else if (name == "diff2") {
    std::string f2 = F(2), f3 = F(3), f4 = F(4), f5 = F(5);
    // The order shown over the joint "tashe" sign is the sum of the leading numbers of the two
    // orders: "diff2(f,x,1,y,2)" gives 3, turned into text by numtext::LocaleNumberText.
    std::string n = numtext::LocaleNumberText(LeadingNumber(f3) + LeadingNumber(f5));
    r.Op = Op::Juxtapose;
    r.Arg1 = Join({"sym(", "tashe", ")^(", n, ")/", "(sym(", "tashe", ")", kGrave, f2, "^", f3,
                   "*sym(", "tashe", ")", kGrave, f4, "^", f5, ")"});
    r.Arg2 = F(1);
  } else if (name == "sym") {
    std::string_view letter = GreekLetter(inner);
    if (inner == "tashe") {
      r.Op = Op::Symbol;
      r.Arg1 = "●";
    } else if (inner == "inf") {
      r.Op = Op::Symbol;
      r.Arg1 = "∞";
    } else if (!letter.empty()) {
      r.Op = Op::Symbol;
      r.Arg1 = std::string(letter);
    } else {
      // A name that is neither "tashe", "inf" nor in the Greek table stays a call whose name is
      // "sym", which PowerRecord does not turn around.
      r.Op = Op::Call;
      r.Arg1 = std::string(inner);
      r.Arg2 = "sym";
    }
  } else if (name == "sqrtn") {
    r.Op = Op::Root;
    // The first field is the index and the second the radicand: "sqrtn(3,x)" is the third root of
    // x.
    r.Arg1 = F(2);
    r.Arg2 = F(1);
  } else if (name == "log") {
    r.Op = Op::Juxtapose;
    r.Arg1 = Join({"log_(", F(1), ")"});
    // Example: "log(2,x)" becomes "log_(2)" juxtaposed with "(x)".
    r.Arg2 = Join({"(", F(2), ")"});
  } else if (name == "lim") {
    std::string f4 = F(4), f5 = F(5);
    r.Op = Op::Limit;
    r.Arg1 = F(1);
    r.Arg2 = Join({F(2), "@", F(3)});
    // Example: "lim(f,x,0,y,1)" gives the lines "x@0" and "y@1"; when either of the last two
    // fields is empty, the second line is the fourth field alone.
    r.Arg3 = (!f4.empty() && !f5.empty()) ? Join({f4, "@", f5}) : f4;
  } else if (name == "list") {
    r.Op = Op::List;
    // The rows are split on ";" at depth 0; fields past the fifth are dropped.
    r.Arg1 = Field(inner, ';', 1);
    r.Arg2 = Field(inner, ';', 2);
    r.Arg3 = Field(inner, ';', 3);
    r.Arg4 = Field(inner, ';', 4);
    r.Arg5 = Field(inner, ';', 5);
  } else {
    r.Op = Op::Call;
    r.Arg1 = std::string(inner);
    r.Arg2 = std::string(name);
  }
  return r;
}

// Only depth-0 characters count. The first final sign returns at once, ahead of every sign
// recorded before it: "a*b+c" splits at "+" into "a*b" and "c", and "a+b+c" into "a" and "b+c".
// "`", "&" and "*" always replace the record, so the last one wins. "/" is kept only when nothing
// of level 2 came first, and "^" and "_" only when nothing came first. So "a/b*c" gives a dot of
// "a/b" and "c", "a*b/c" a dot of "a" and "b/c", and "a^b^c" a power of "a" and "b^c".
FormulaParts Split(std::string_view text, Mode mode) {
  const size_t n = text.size();
  auto at = [&](size_t i) { return i < n ? text[i] : '\0'; };
  auto startsAt = [&](size_t i, std::string_view s) { return text.substr(i, s.size()) == s; };
  // A final split: the sign at [i, j) with the operands on either side.
  auto finalSplit = [&](Op op, size_t i, size_t j) {
    FormulaParts r;
    r.Op = op;
    r.Arg1 = std::string(text.substr(0, i));
    r.Arg2 = std::string(text.substr(j));
    return r;
  };

  // The record being built, kept as positions until the end: texts are only cut once.
  Op op = Op::Plain;
  size_t leftEnd = 0, rightBegin = 0;
  bool strip = false;        // both operands stripped
  bool powerBuilt = false;   // `power` holds the record of "^" after its rules
  FormulaParts power;
  auto record = [&](Op o, size_t i, size_t j, bool stripped) {
    op = o;
    leftEnd = i;
    rightBegin = j;
    strip = stripped;
    // A later record replaces a power, so the power rules' result is dropped with it: "a^b*c" is a
    // dot of "a^b" and "c".
    powerBuilt = false;
  };

  int level = 0;
  long depth = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '(') { ++depth; continue; }
    if (c == ')') {
      --depth;
      // A text whose last ")" brings the depth back to 0, with no sign recorded before it, is a
      // call or a bracket group; a final sign or a recorded sign anywhere else takes precedence.
      if (i == n - 1 && depth == 0 && op == Op::Plain) {
        op = Op::Call;  // the call rules below give the record
      }
      continue;
    }
    if (depth != 0) continue;
    switch (c) {
      case '+': return finalSplit(Op::Plus, i, i + 1);
      case '-': return finalSplit(Op::Minus, i, i + 1);
      case '@': return finalSplit(Op::Arrow, i, i + 1);
      case ',': return finalSplit(Op::Comma, i, i + 1);
      case ':': return finalSplit(Op::Colon, i, i + 1);
      case '~': return finalSplit(Op::Approx, i, i + 1);
      case '=':
        if (at(i + 1) == '=') return finalSplit(Op::Equiv, i, i + 2);
        return finalSplit(Op::Equal, i, i + 1);
      case '<':
        if (at(i + 1) == '=') return finalSplit(Op::LessEqual, i, i + 2);
        if (at(i + 1) == '>') return finalSplit(Op::NotEqual, i, i + 2);
        return finalSplit(Op::Less, i, i + 1);
      case '>':
        if (at(i + 1) == '=') return finalSplit(Op::GreaterEqual, i, i + 2);
        if (at(i + 1) == '<') return finalSplit(Op::NotEqual, i, i + 2);
        return finalSplit(Op::Greater, i, i + 1);
      case '\'':
        if (startsAt(i, "'''")) return finalSplit(Op::Prime3, i, i + 3);
        if (startsAt(i, "''")) return finalSplit(Op::Prime2, i, i + 2);
        return finalSplit(Op::Prime, i, i + 1);
      case '`':
        record(Op::Juxtapose, i, i + 1, false);
        level = 2;
        break;
      case '&':
        record(Op::Times, i, i + 1, false);
        level = 2;
        break;
      case '*':
        record(Op::Dot, i, i + 1, false);
        level = 2;
        break;
      case '^':
        if (level < 1) {
          record(Op::Power, i, i + 1, false);
          level = 1;
          power = PowerRecord(text.substr(0, i), text.substr(i + 1), mode);
          powerBuilt = true;
        }
        break;
      case '_':
        if (level < 1) {
          record(Op::Subscript, i, i + 1, false);
          level = 1;
        }
        break;
      case '/':
        if (level < 2) {
          record(Op::Fraction, i, i + 1, true);
          level = 2;
        }
        break;
      case '#': {
        const size_t k = i + 1;
        // The longer spellings are tried first: "c_" before "c", "d_" before "d" and "<->" before
        // "<".
        if (startsAt(k, "+-")) return finalSplit(Op::PlusMinus, i, k + 2);
        if (startsAt(k, "-+")) return finalSplit(Op::MinusPlus, i, k + 2);
        if (startsAt(k, "->")) return finalSplit(Op::Implies, i, k + 2);
        if (startsAt(k, "//")) {
          record(Op::DoubleSlash, i, k + 2, true);
          level = 2;
          // The index is moved past the sign, so its "/" characters are not read again as a
          // fraction.
          i = k + 1;  // go on after the second "/"
          break;
        }
        if (startsAt(k, "/")) {
          record(Op::Divide, i, k + 1, true);
          level = 2;
          i = k;  // go on after the "/"
          break;
        }
        if (startsAt(k, "<->")) return finalSplit(Op::Equivalent, i, k + 3);
        if (startsAt(k, "<")) return finalSplit(Op::LogicAnd, i, k + 1);
        if (startsAt(k, ">")) return finalSplit(Op::LogicOr, i, k + 1);
        if (startsAt(k, "lap")) return finalSplit(Op::Nabla, i, k + 3);
        if (startsAt(k, "as")) return finalSplit(Op::Because, i, k + 2);
        if (startsAt(k, "so")) return finalSplit(Op::Therefore, i, k + 2);
        if (startsAt(k, "f")) return finalSplit(Op::NotElementOf, i, k + 1);
        if (startsAt(k, "u")) return finalSplit(Op::Union, i, k + 1);
        if (startsAt(k, "n")) return finalSplit(Op::Intersection, i, k + 1);
        if (startsAt(k, "e")) return finalSplit(Op::ElementOf, i, k + 1);
        if (startsAt(k, "c_")) return finalSplit(Op::SubsetEqual, i, k + 2);
        if (startsAt(k, "d_")) return finalSplit(Op::SupersetEqual, i, k + 2);
        if (startsAt(k, "c")) return finalSplit(Op::Subset, i, k + 1);
        if (startsAt(k, "d")) return finalSplit(Op::Superset, i, k + 1);
        break;  // a "#" that matches nothing is an ordinary character
      }
      default:
        if (startsAt(i, kFullWidthColon))
          return finalSplit(Op::FullWidthColon, i, i + kFullWidthColon.size());
        break;
    }
  }

  if (op == Op::Call) return n == 0 ? FormulaParts{} : CallRecord(text);
  if (powerBuilt) return power;
  FormulaParts r;
  r.Op = op;
  if (op == Op::Plain) return r;
  // Fractions, divisions and double slashes strip one bracket pair from both operands, and a
  // subscript from its right operand only: "(a+b)/(c)" gives "a+b" and "c", and "x_(12)" gives "x"
  // and "12".
  std::string_view left = text.substr(0, leftEnd), right = text.substr(rightBegin);
  r.Arg1 = strip ? StripParens(left) : std::string(left);
  r.Arg2 = (strip || op == Op::Subscript) ? StripParens(right) : std::string(right);
  return r;
}

// Searched in order by GreekLetter, and the first entry whose name is equal to the text wins;
// every long and short spelling has its own entry.
constexpr std::array<GreekName, 100> kGreek = {{
    {"alpha", 'a'},   {"a", 'a'}, {"ALPHA", 'A'},   {"A", 'A'},
    {"beta", 'b'},    {"b", 'b'}, {"BETA", 'B'},    {"B", 'B'},
    {"gamma", 'g'},   {"g", 'g'}, {"GAMMA", 'G'},   {"G", 'G'},
    {"delta", 'd'},   {"d", 'd'}, {"DELTA", 'D'},   {"D", 'D'},
    {"epsilou", 'e'}, {"e", 'e'}, {"EPSILOU", 'E'}, {"E", 'E'},
    {"zeta", 'z'},    {"z", 'z'}, {"ZETA", 'Z'},    {"Z", 'Z'},
    {"eta", 'h'},     {"h", 'h'}, {"ETA", 'H'},     {"H", 'H'},
    {"thet", 'q'},    {"q", 'q'}, {"THET", 'Q'},    {"Q", 'Q'},
    {"iot", 'i'},     {"i", 'i'}, {"IOT", 'I'},     {"I", 'I'},
    {"kappa", 'k'},   {"k", 'k'}, {"KAPPA", 'K'},   {"K", 'K'},
    {"lambda", 'l'},  {"l", 'l'}, {"LAMBDA", 'L'},  {"L", 'L'},
    {"mu", 'm'},      {"m", 'm'}, {"MU", 'M'},      {"M", 'M'},
    {"nu", 'n'},      {"n", 'n'}, {"NU", 'N'},      {"N", 'N'},
    {"xi", 'x'},      {"x", 'x'}, {"XI", 'X'},      {"X", 'X'},
    {"omicron", 'o'}, {"o", 'o'}, {"OMICRON", 'O'}, {"O", 'O'},
    {"pi", 'p'},      {"p", 'p'}, {"PI", 'P'},      {"P", 'P'},
    {"rho", 'r'},     {"r", 'r'}, {"RHO", 'R'},     {"R", 'R'},
    {"sigma", 's'},   {"s", 's'}, {"SIGMA", 'S'},   {"S", 'S'},
    {"tau", 't'},     {"t", 't'}, {"TAU", 'T'},     {"T", 'T'},
    {"upsilon", 'u'}, {"u", 'u'}, {"UPSILON", 'U'}, {"U", 'U'},
    {"phi", 'f'},     {"f", 'f'}, {"PHI", 'F'},     {"F", 'F'},
    {"j", 'j'},       {"J", 'J'},
    {"chi", 'c'},     {"c", 'c'}, {"CHI", 'C'},     {"C", 'C'},
    {"psi", 'y'},     {"y", 'y'}, {"PSI", 'Y'},     {"Y", 'Y'},
    {"omega", 'w'},   {"w", 'w'}, {"OMEGA", 'W'},   {"W", 'W'},
    {"v", 'v'},       {"V", 'V'},
}};

}  // namespace

bool IsAngleFunction(std::string_view name) {
  // Only these eight exact, case-sensitive names count; PowerRecord uses them to drop the brackets
  // after an angle function.
  static constexpr std::array<std::string_view, 8> kNames = {
      "cos", "sin", "tan", "cot", "arcsin", "arccos", "arctan", "arccot"};
  for (auto n : kNames)
    if (n == name) return true;
  return false;
}

// Entry points always split in full mode; the shallower modes are used only for the splits inside
// PowerRecord.
FormulaParts ParseFormula(std::string_view text) { return Split(text, Mode::Full); }

// One outer pair is removed only when the first "(" closes at the last character: "((a))" gives
// "(a)", "(a)+(b)" and "a(b)" are returned whole, and so is "(a" with no closing bracket.
std::string StripParens(std::string_view text) {
  if (text.empty()) return {};
  long depth = 0;
  bool opened = false;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == '(') {
      ++depth;
      opened = true;
    } else if (text[i] == ')') {
      --depth;
    }
    // The depth returns to 0 before the end, so the first bracket closes early and the text is not
    // one bracketed group.
    if (i != n - 1 && depth == 0 && opened) return std::string(text);
  }
  if (n >= 2 && text.front() == '(' && text.back() == ')') return std::string(text.substr(1, n - 2));
  return std::string(text);
}

std::string Field(std::string_view text, char separator, int k) {
  // Example: Field("a,(b,c),d", ',', 2) gives "(b,c)"; asking for a fourth field, or for k below
  // 1, gives an empty string.
  if (text.empty() || k < 1) return {};
  long depth = 0;
  int passed = 0;
  size_t begin = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == separator && depth == 0) {
      if (passed == k - 1) return std::string(text.substr(begin, i - begin));
      ++passed;
      begin = i + 1;
    }
  }
  // The text after the last separator is the last field.
  if (passed == k - 1) return std::string(text.substr(begin));
  return {};
}

std::span<const GreekName> GreekTable() { return kGreek; }

std::string_view GreekLetter(std::string_view name) {
  for (const auto& g : GreekTable())
    if (g.name == name) return std::string_view(&g.letter, 1);
  return {};
}

}  // namespace velmora::formula

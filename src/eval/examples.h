// The 48 example surfaces: the table of their definitions (name, box, formula text) and the
// built-in evaluator that computes each of them directly in 64-bit floats, and Pi.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eval/function_def.h"

namespace velmora::eval {

// GraphType that selects Solid B's text (EvalCustom) in EvalSurface.
inline constexpr int16_t kCustomGraphType = 100;

struct ExampleData {
  std::vector<FunctionDef> ExampleTable;  // rows 0..ExampleCount-1, in the example list's order
  int16_t ExampleCount = 0;
  double Pi = 0;  // 4*atan(1), set by LoadExamples
};

// The program's example data. Tests reset it with exampleData() = ExampleData{}.
ExampleData& exampleData();

// One row of the built-in table, as transcribed.
struct ExampleRow {
  const char* Name;
  double X1, X2, Y1, Y2, Z1, Z2;
  const char* Expression;
};
inline constexpr int kExampleRows = 48;
extern const ExampleRow kExamples[kExampleRows];

// Sets Pi, empties the table and appends the 48 examples.
void LoadExamples();

// Appends one row (bounds lower then upper, per axis).
void AddExample(const std::string& name, double x1, double x2, double y1, double y2,
                double z1, double z2, const std::string& expression);

// The function of example row GraphType at (x, y, z), in 64-bit floats. GraphType 100 gives
// EvalCustom; any other value outside 0..47 gives 0 with EvalError false. A failed
// evaluation gives 999999 with EvalError true.
double EvalSurface(double x, double y, double z);

}  // namespace velmora::eval

// FunctionDef: the definition of one function (name, formula text, region, variables and
// coordinate system). Every example row and every formula of a graph record is one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::eval {

// Coordinate systems of a definition.
enum : int32_t { kRectangular = 0, kCylindrical = 1, kSpherical = 2 };

// A plain value record: copying it copies every string and array; a new record has empty
// texts, empty arrays and all numbers 0.
struct FunctionDef {
  std::string Name;        // an example's name, or "x", "y", "z" for parametric components
  std::string Expression;  // the formula text (a solid's without its trailing "=0")
  double X1 = 0;           // lower bound of the first coordinate (x, or r)
  double X2 = 0;           // upper bound of the first coordinate
  double Y1 = 0;           // lower bound of the second coordinate (y, or theta)
  double Y2 = 0;           // upper bound of the second coordinate
  double Z1 = 0;           // lower bound of the third coordinate (z, or phi)
  double Z2 = 0;           // upper bound of the third coordinate
  std::vector<std::string> Vars;       // names of the formula's variables
  std::vector<std::string> VarsExtra;  // a second list of names that nothing fills
  int16_t VarsNumber = 0;              // number of variables
  int16_t VarsFlag = 0;                // a value that nothing sets; stays 0
  int32_t Coordinate = kRectangular;   // 0 rectangular, 1 cylindrical, 2 spherical

  bool operator==(const FunctionDef&) const = default;
};

}  // namespace velmora::eval

// A fixture for tests of the implicit mesher: fresh graph records and evaluation state,
// scripted services, a helper that meshes a prepared formula text into SolidA, and a clock
// that fails on purpose.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>

#include "eval/evaluation.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"
#include "platform/scripted_services.h"

namespace velmora::mesh::testing {

struct Region {
  double xMin, xMax, yMin, yMax, zMin, zMax;
};

class SolidFixture : public ::testing::Test {
 protected:
  SolidFixture() {
    ResetGraphRecords();
    eval::evalState() = eval::EvalState{};
    eval::evalState().UseParser = true;
  }
  ~SolidFixture() override {
    ResetGraphRecords();
    eval::evalState() = eval::EvalState{};
  }

  // Meshes `text` (an evaluation text, variables bracketed) into SolidA.
  SolidGraph& Mesh(const std::string& text, Region r, int nx, int ny, int nz, bool tetrahedra,
                   int coordinate = eval::kRectangular) {
    eval::evalState().ExprA = text;
    SolidGraph& a = graphs().SolidA;
    a.Def.Expression = text;
    a.Def.Coordinate = coordinate;
    BuildImplicitMesh(a, r.xMax, r.xMin, r.yMax, r.yMin, r.zMax, r.zMin, static_cast<int16_t>(nx),
                      static_cast<int16_t>(ny), static_cast<int16_t>(nz), tetrahedra);
    return a;
  }

  platform::ScopedServices services;
};

// A clock that fails at a chosen read, as a computation that runs out of memory would.
class FailingClock final : public platform::Clock {
 public:
  uint32_t TickCount() override {
    if (++reads == failAt) throw std::bad_alloc();
    return 1000;
  }
  int reads = 0;
  int failAt = 2;
};

inline double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace velmora::mesh::testing

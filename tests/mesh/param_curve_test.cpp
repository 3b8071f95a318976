// The parametric curve mesher: kept points and their segments, dropped values of t, the
// placement into the 4-unit box, and curves that cannot be placed.
#include "mesh/param_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "eval/evaluation.h"
#include "mesh/graph_records.h"
#include "platform/scripted_services.h"

namespace velmora::mesh {
namespace {

// Each test starts from reset graph records and a fresh evaluation state in t mode. Build writes
// the three component texts into that shared state and meshes them into the single shared
// ParamCurve record, so each Build overwrites the curve from the one before.
class ParamCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphRecords();
    eval::evalState() = eval::EvalState{};
    // This is set after the whole state is replaced, because that assignment would otherwise reset
    // it.
    eval::evalState().ParamOption = eval::kParamT;
  }

  static CurveGraph& Build(const std::string& x, const std::string& y, const std::string& z,
                           double tMax, double tMin, int16_t steps) {
    eval::EvalState& st = eval::evalState();
    st.ParamX = x;
    st.ParamY = y;
    st.ParamZ = z;
    CurveGraph& c = graphs().ParamCurve;
    BuildParamCurve(c, tMax, tMin, steps);
    return c;
  }

  // The data value of t that a placed point with x(t) = t came from.
  static double TOf(const CurveGraph& c, const GraphVertex& v) {
    // This inverts the placement display = data * Scale + OffsetX. With Scale 4 and OffsetX -2, a
    // point at X = -1 gives (-1 + 2) / 4 = 0.25.
    return (v.X - c.OffsetX) / c.Scale;
  }

  // Line indices refer to the kept points, so the lines always form the chain 0-1, 1-2, and so on,
  // even across a dropped sample.
  static void ExpectLines(const CurveGraph& c, int count) {
    ASSERT_EQ(c.LinesNumber, count);
    ASSERT_EQ(c.Lines.size(), static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      EXPECT_EQ(c.Lines[k].P1, k);
      EXPECT_EQ(c.Lines[k].P2, k + 1);
    }
  }

  platform::ScopedServices services_;
};

TEST_F(ParamCurveTest, FourStepsGiveFivePointsAndFourLines) {
  // Four steps over 0..1 sample t = 0, 0.25, 0.5, 0.75 and 1. The box includes the origin, so
  // every extent is 1 and Scale is 4 / 1.
  CurveGraph& c = Build("(t)", "(t)*(t)", "1", 1, 0, 4);
  ASSERT_EQ(c.VerticesNumber, 5);
  ASSERT_EQ(c.Vertices.size(), 5u);
  ExpectLines(c, 4);
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(TOf(c, c.Vertices[k]), 0.25 * k, 1e-7);
    EXPECT_EQ(c.Vertices[k].NX, 0);
    EXPECT_FALSE(c.Vertices[k].Flag);
  }
  EXPECT_EQ(c.uMax, 1);
  EXPECT_EQ(c.uMin, 0);
  EXPECT_EQ(c.uDiv, 4);
  EXPECT_EQ(c.Scale, 4);
  EXPECT_EQ(c.AxisScaleX, 1);
  EXPECT_TRUE(services_.messages.shown.empty());
  EXPECT_FALSE(graphs().ParamFailed);
}

TEST_F(ParamCurveTest, FailedSampleDropsItsPointAndJoinsItsNeighbours) {
  // y fails at t = 0.5 only.
  CurveGraph& c = Build("(t)", "1/((t)-0.5)", "0", 1, 0, 4);
  // Only t = 0.5 fails. Its neighbours 0.25 and 0.75 become points 1 and 2, and a single line
  // joins them.
  ASSERT_EQ(c.VerticesNumber, 4);
  ExpectLines(c, 3);
  const double kept[4] = {0, 0.25, 0.75, 1};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(TOf(c, c.Vertices[k]), kept[k], 1e-7);
}

TEST_F(ParamCurveTest, CircleIsPlacedAtScaleAboutTwo) {
  const double pi = std::numbers::pi;
  // Steps of pi/2 land on the unit circle's axis points, the first and last coinciding. The extent
  // of 2 gives Scale 4 / 2, so the radius becomes 2.
  CurveGraph& c = Build("cos((t))", "sin((t))", "0", 2 * pi, 0, 4);
  ASSERT_EQ(c.VerticesNumber, 5);
  EXPECT_TRUE(services_.messages.shown.empty());
  EXPECT_NEAR(c.Scale, 2, 1e-6);
  EXPECT_NEAR(c.XMin, -1, 1e-6);
  EXPECT_NEAR(c.XMax, 1, 1e-6);
  EXPECT_EQ(c.ZMin, 0);
  EXPECT_EQ(c.ZMax, 0);
  for (const GraphVertex& v : c.Vertices) {
    EXPECT_NEAR(std::hypot(v.X, v.Y), 2, 1e-5);
    EXPECT_EQ(v.Z, 0);
  }
  EXPECT_NEAR(c.Vertices[0].X, c.Vertices[4].X, 1e-6);
  EXPECT_NEAR(c.Vertices[0].Y, c.Vertices[4].Y, 1e-6);
}

TEST_F(ParamCurveTest, BoxContainsTheOrigin) {
  // x = t + 10 over 0..1: the box runs from 0 to 11, so the curve lies at the right end.
  CurveGraph& c = Build("(t)+10", "0", "0", 1, 0, 4);
  EXPECT_EQ(c.XMin, 0);
  EXPECT_EQ(c.XMax, 11);
  EXPECT_DOUBLE_EQ(c.Scale, 4.0 / 11);
  EXPECT_DOUBLE_EQ(c.OffsetX, -5.5 * 4.0 / 11);
  EXPECT_DOUBLE_EQ(c.Vertices[4].X, 2);
  for (const GraphVertex& v : c.Vertices) EXPECT_GT(v.X, 1.6);
}

TEST_F(ParamCurveTest, DownwardIntervalRunsInOrderOfFallingT) {
  // Sampling starts at the tMin argument and steps toward tMax, so point 0 is t = 1.
  CurveGraph& c = Build("(t)", "0", "1", 0, 1, 2);
  ASSERT_EQ(c.VerticesNumber, 3);
  EXPECT_NEAR(TOf(c, c.Vertices[0]), 1, 1e-7);
  EXPECT_NEAR(TOf(c, c.Vertices[2]), 0, 1e-7);
}

TEST_F(ParamCurveTest, CurveWithoutExtentShowsTheMessage) {
  // Over t = 0, 0.5, 1. The x component "1/(t)+1/(t-1)" can only be evaluated at t = 0.5,
  // where it is 0.
  constexpr const char* kOnlyMiddle = "1/((t))+1/((t)-1)";
  struct Case {
    const char* what;
    const char* x;
    const char* y;
    int kept;
    bool fails;
  };
  const Case cases[] = {
      {"no point kept", "1/(0)", "1", 0, true},
      {"every point at the origin", "0", "0", 3, true},
      {"one point, at the origin", kOnlyMiddle, "0", 1, true},
      {"one point, away from the origin", kOnlyMiddle, "1", 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The state is reset and a local services object is created for each case, so messages and
    // records do not carry over between cases.
    SetUp();
    platform::ScopedServices services;
    CurveGraph& c = Build(k.x, k.y, "0", 1, 0, 2);
    EXPECT_EQ(c.VerticesNumber, k.kept);
    if (k.kept <= 1) ExpectLines(c, 0);
    EXPECT_EQ(graphs().ParamFailed, k.fails);
    ASSERT_EQ(services.messages.shown.size(), k.fails ? 1u : 0u);
    if (k.fails) {
      EXPECT_EQ(services.messages.shown[0].text,
                "Expreesion is error.Please check expression and varible.");
      EXPECT_EQ(services.messages.shown[0].title, "");
      // When no extent exists, Scale stays 1. In the passing case, y spans 0..1, so the point at y
      // = 1 is placed at 1 * 4 - 2 = 2.
      EXPECT_EQ(c.Scale, 1);
    } else {
      EXPECT_EQ(c.Scale, 4);  // the y extent 0..1
      EXPECT_DOUBLE_EQ(c.Vertices[0].Y, 2);
    }
  }
}

TEST_F(ParamCurveTest, RebuildReplacesTheEarlierCurve) {
  // The earlier curve has 11 points and a y extent. The rebuild must shrink the arrays to 2 and
  // bring YMax back to 0.
  Build("(t)", "(t)", "(t)", 1, 0, 10);
  CurveGraph& c = Build("(t)", "0", "0", 1, 0, 1);
  EXPECT_EQ(c.VerticesNumber, 2);
  EXPECT_EQ(c.Vertices.size(), 2u);
  ExpectLines(c, 1);
  EXPECT_EQ(c.YMax, 0);
}

}  // namespace
}  // namespace velmora::mesh

// Helpers of the graph-file tests: the fixture files, a fixed time of writing, a snapshot of
// every record that a read may replace, and a test base with scripted services and fresh
// graph records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/graph_file.h"
#include "files/graph_section.h"
#include "mesh/graph_records.h"
#include "platform/atomic_file.h"
#include "platform/scripted_services.h"

namespace velmora::files::testing {

inline std::string FixturePath(const std::string& name) {
  return std::string(VELMORA_SOURCE_DIR) + "/tests/files/fixtures/" + name;
}

inline std::string Fixture(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(FixturePath(name), bytes)) << name;
  return bytes;
}

// The time written into the fixtures' head.
inline WriteTime FixtureTime() { return WriteTime{2026, 3, 7, 9, 41, 5}; }

// The three kinds as written from `records` ("-" for a kind that cannot be written), so that
// two snapshots compare every field that a file carries.
inline std::string Snapshot(const mesh::GraphRecords& records) {
  std::string s;
  for (int kind = 0; kind <= 2; ++kind) {
    auto bytes = GraphFileBytes(records, kind, FixtureTime());
    s += bytes ? *bytes : std::string("-");
    s += "\n=====\n";
  }
  return s;
}

// Sets the allocation probe of the graph files for one scope.
class ProbeGuard {
 public:
  explicit ProbeGuard(std::function<void(size_t)> probe) { allocationProbe = std::move(probe); }
  ~ProbeGuard() { allocationProbe = nullptr; }
  ProbeGuard(const ProbeGuard&) = delete;
  ProbeGuard& operator=(const ProbeGuard&) = delete;
};

class GraphFileTest : public ::testing::Test {
 protected:
  void SetUp() override { mesh::ResetGraphRecords(); }
  void TearDown() override { mesh::ResetGraphRecords(); }

  // Reads the three kinds' fixtures, so that each record holds a graph.
  void LoadAllKinds() {
    ASSERT_EQ(ReadGraphBytes(Fixture("implicit_tetrahedron.vmg"), records()), 0);
    ASSERT_EQ(ReadGraphBytes(Fixture("param_plane.vmg"), records()), 1);
    ASSERT_EQ(ReadGraphBytes(Fixture("curve_line.vmg"), records()), 2);
  }

  mesh::GraphRecords& records() { return mesh::graphs(); }

  platform::ScopedServices services_;
};

}  // namespace velmora::files::testing

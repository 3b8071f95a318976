// Writing and reading a graph file of a 30 x 30 x 30 marching-tetrahedra solid, how the
// time to reject a malformed file grows with its size, and reading hostile files of 10 MB
// (run one of those alone under /usr/bin/time -v to see the peak memory of its read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "eval/evaluation.h"
#include "eval/examples.h"
#include "files/graph_file.h"
#include "mesh/graph_records.h"
#include "mesh/implicit_mesher.h"

namespace {

using namespace velmora;

const files::WriteTime kWhen{2026, 3, 7, 9, 41, 5};

// A built-in example (a sphere rippled by cosines) meshed once at the largest grid with
// tetrahedra.
const mesh::GraphRecords& Solid30() {
  static const mesh::GraphRecords records = [] {
    eval::LoadExamples();
    eval::evalState().UseParser = false;
    eval::evalState().GraphType = 5;
    mesh::GraphRecords r;
    const eval::FunctionDef& d = eval::exampleData().ExampleTable[5];
    r.SolidA.Def = d;
    mesh::BuildImplicitMesh(r.SolidA, d.X2, d.X1, d.Y2, d.Y1, d.Z2, d.Z1, 30, 30, 30, true);
    return r;
  }();
  return records;
}

void BM_WriteSolid30(benchmark::State& state) {
  const mesh::GraphRecords& r = Solid30();
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = files::GraphFileBytes(r, files::kImplicitGraph, kWhen);
    bytes = out ? out->size() : 0;
    benchmark::DoNotOptimize(out);
  }
  state.counters["vertices"] = r.SolidA.VerticesNumber;
  state.counters["triangles"] = r.SolidA.TrianglesNumber;
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSolid30)->Unit(benchmark::kMillisecond);

// The same, through the safe replacement of a file on disc.
void BM_WriteFileSolid30(benchmark::State& state) {
  mesh::graphs() = Solid30();
  const std::string path = "/tmp/velmora_bench_solid30.vmg";
  for (auto _ : state) benchmark::DoNotOptimize(files::WriteGraphFile(path, files::kImplicitGraph));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteFileSolid30)->Unit(benchmark::kMillisecond);

void BM_ReadSolid30(benchmark::State& state) {
  const std::string bytes = *files::GraphFileBytes(Solid30(), files::kImplicitGraph, kWhen);
  mesh::GraphRecords target;
  for (auto _ : state) {
    int kind = files::ReadGraphBytes(bytes, target);
    if (kind != files::kImplicitGraph) state.SkipWithError("the solid did not read back");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSolid30)->Unit(benchmark::kMillisecond);

// A file of N vertex rows whose last row names a slot outside the array: the reader goes
// through the whole file and then refuses it.
void BM_RejectMalformed(benchmark::State& state) {
  const int64_t rows = state.range(0);
  std::string text = "[Surface]\r\nType=0\r\n[Function Definition]\r\n[Data]\r\nVerticesNumber=" +
                     std::to_string(rows) +
                     "\r\n[VerticesData]\r\n";
  for (int64_t i = 0; i < rows; ++i)
    text += std::to_string(i) + ",0.125,-1.5,2.25,0.6,0.8,0,1E-05\r\n";
  text += std::to_string(rows) + ",0,0,0,0,0,0,0\r\n";
  mesh::GraphRecords target;
  for (auto _ : state) {
    if (files::ReadGraphBytes(text, target) != -1) state.SkipWithError("accepted");
  }
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RejectMalformed)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Hostile implicit files of about 10 MB: 0 a polygon row of commas; 1 counts as large as
// the file's size allows, padded with comment lines instead of rows; 2 counts far beyond
// the four rows the file holds, padded with a long name.
std::string HostileFile(int64_t which) {
  constexpr size_t kBytes = 10 << 20;
  std::string text = "[Surface]\r\nType=0\r\n[Function Definition]\r\nName=";
  if (which == 2) text.append(kBytes, 'n');
  text += "\r\n[Data]\r\n";
  if (which == 0) {
    text += "VerticesNumber=0\r\nPolygonsNumber=1\r\n[VerticesData]\r\n[PolygonsData]\r\n0";
    text.append(kBytes, ',');
    return text + "\r\n";
  }
  const std::string counts = which == 1 ? std::to_string(kBytes / 16) : "600000";
  text += "VerticesNumber=" + counts + "\r\nPolygonsNumber=" + counts +
          "\r\nTrianglesNumber=" + counts + "\r\n[VerticesData]\r\n";
  if (which == 1) {
    const std::string comment = "'" + std::string(62, '-') + "\r\n";
    while (text.size() < kBytes) text += comment;
  } else {
    for (int i = 0; i < 4; ++i) text += std::to_string(i) + ",0,0,0,0,0,1,0\r\n";
  }
  return text;
}

void BM_ReadHostile(benchmark::State& state) {
  const std::string bytes = HostileFile(state.range(0));
  mesh::GraphRecords target;
  int kind = 0;
  for (auto _ : state) {
    kind = files::ReadGraphBytes(bytes, target);
    target = mesh::GraphRecords{};
  }
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
  state.counters["kind_read"] = kind;
}
BENCHMARK(BM_ReadHostile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// Fuzz target for the graph-file reader: any bytes are read without a crash, a hang or
// undefined behaviour; a graph that was read is written again and reads back as the same
// kind, and an implicit graph written, read and written again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/graph_file.h"
#include "mesh/graph_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  // The quiet services answer every message with OK, so bad rows are skipped.
  static mesh::GraphRecords records;
  records = mesh::GraphRecords{};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int kind = files::ReadGraphBytes(bytes, records);
  if (kind < 0) return 0;
  if (kind > 2) std::abort();
  const files::WriteTime when{2026, 3, 7, 9, 41, 5};
  auto written = files::GraphFileBytes(records, kind, when);
  if (!written) return 0;  // e.g. data coordinates that overflow once the placement is undone
  mesh::GraphRecords again;
  if (files::ReadGraphBytes(*written, again) != kind) std::abort();
  if (kind == files::kImplicitGraph) {
    auto rewritten = files::GraphFileBytes(again, kind, when);
    if (!rewritten || *rewritten != *written) std::abort();
  }
  return 0;
}

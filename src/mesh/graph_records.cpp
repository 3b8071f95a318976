// The one owner of the program's graph records.
#include "mesh/graph_records.h"

namespace velmora::mesh {

GraphRecords& graphs() {
  static GraphRecords records;
  return records;
}

void ResetGraphRecords() { graphs() = GraphRecords{}; }

}  // namespace velmora::mesh

// The graph data file: its head, the writer WriteGraphFile and the reader ReadGraphFile.
// A file holds one graph of one of three kinds (0 implicit surface from SolidA, 1 parametric
// surface from ParamSurface, 2 parametric curve from ParamCurve) as GBK text with CR LF.
// The file is built in memory and replaces the old one safely; a read builds a fresh record
// and replaces its target only when the whole file was read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mesh/graph_records.h"

namespace velmora::files {

enum GraphKind : int16_t { kImplicitGraph = 0, kParamSurfaceGraph = 1, kParamCurveGraph = 2 };

// The local date and time written into the head.
struct WriteTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
WriteTime LocalTimeNow();

// The message of a write that failed, shown by WriteGraphFile.
inline constexpr const char* kCannotSaveMessage =
    "Can not save file. Please check if disc is full or protection in writing is on?";

// The bytes of a graph file of `kind` (0, 1 or 2) written from `records`; nothing when a
// number cannot be written (not finite, or a zero scale). Shows no message.
std::optional<std::string> GraphFileBytes(const mesh::GraphRecords& records, int kind,
                                          const WriteTime& when);

// Writes the graph of `kind` from the program's records to `path`, replacing any file there
// safely. True when all was written; after a failure the message above was shown and an old
// file at `path` is intact.
bool WriteGraphFile(const std::string& path, int kind);

// Reads a graph file's bytes into `records`: returns the kind read (0, 1 or 2) after
// replacing that kind's record, or -1 when nothing was read (after the reader's message
// where there is one); the records are then unchanged.
int ReadGraphBytes(std::string_view bytes, mesh::GraphRecords& records);

// Reads the file at `path` into the program's records, as ReadGraphBytes. A file that cannot
// be opened, or a path that names no regular file, gives -1 without a message.
int ReadGraphFile(const std::string& path);

}  // namespace velmora::files

// The graph data file: head, writer and reader.
#include "files/graph_file.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "files/graph_section.h"
#include "files/implicit_section.h"
#include "files/param_section.h"
#include "platform/atomic_file.h"
#include "platform/gbk.h"
#include "platform/services.h"

namespace velmora::files {
namespace {

void ShowMessage(const char* text) { platform::services().messages->Show(text); }

// The first line of every graph file the program writes.
constexpr const char* kFirstLine = "'***************曲面数据文件*************\r\n";

// How the program's graph files begin on disc (GBK), by which a save tells a temporary that
// an earlier save left from a user's file of a like name.
const std::string& GraphFileSignature() {
  static const std::string signature = gbk::FromUtf8(kFirstLine).value_or(std::string());
  return signature;
}

std::string HeadText(int kind, const WriteTime& t) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", t.month, t.day, t.year,
                t.hour, t.minute, t.second);
  std::string head;
  head += kFirstLine;
  head += "'注释请使用标记[']!\r\n";
  head += "'记录时间:";
  head += stamp;
  head += "\r\n\r\n[Surface]\r\n";
  head += "'0-f(x,y,z),1-f(x(u,v),y(u,v),z(u,v),2-f(x(u),y(u),z(u)\r\n";
  head += "Type=" + std::to_string(kind) + "\r\n\r\n";
  return head;
}

// The file's bytes as UTF-8 text. A file of valid GBK is converted as a whole. Otherwise it
// is taken character by character: a lead byte with its trail byte that GBK leaves
// unassigned, and a byte that begins no GBK character, each read as one "?", so that a stray
// byte in a name or a comment does not make the whole file unreadable.
std::string DecodeGbk(std::string_view bytes) {
  if (auto text = gbk::ToUtf8(bytes)) return *std::move(text);
  auto isLead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
  auto isTrail = [](unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; };
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      text += bytes[i++];
      continue;
    }
    const size_t n =
        isLead(c) && i + 1 < bytes.size() && isTrail(static_cast<unsigned char>(bytes[i + 1]))
            ? 2
            : 1;
    auto character = gbk::ToUtf8(bytes.substr(i, n));
    text += character ? *character : std::string("?");
    i += n;
  }
  return text;
}

// A placement that cannot be taken back: a zero scale would divide by zero.
template <class Graph>
bool HasZeroScale(const Graph& g) {
  return g.Scale == 0 || g.AxisScaleX == 0 || g.AxisScaleY == 0 || g.AxisScaleZ == 0;
}

}  // namespace

WriteTime LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return WriteTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<std::string> GraphFileBytes(const mesh::GraphRecords& records, int kind,
                                          const WriteTime& when) {
  SectionText body(kind == kImplicitGraph ? SectionText::Form::BarePoint
                                          : SectionText::Form::LeadingZero);
  body.text() = HeadText(kind, when);
  switch (kind) {
    case kImplicitGraph:
      if (HasZeroScale(records.SolidA)) return std::nullopt;
      WriteImplicitData(body, records.SolidA);
      break;
    case kParamSurfaceGraph:
      if (HasZeroScale(records.ParamSurface)) return std::nullopt;
      WriteParamData(body, records.ParamSurface);
      break;
    case kParamCurveGraph:
      if (HasZeroScale(records.ParamCurve)) return std::nullopt;
      WriteCurveData(body, records.ParamCurve);
      break;
    default:
      return std::nullopt;
  }
  if (body.failed()) return std::nullopt;
  ProbeAllocation(body.text().size());
  return gbk::FromUtf8(body.text());
}

bool WriteGraphFile(const std::string& path, int kind) {
  // Memory running out while the bytes are built or written is a failed write like any
  // other: the old file stays as it was.
  bool written = false;
  try {
    auto bytes = GraphFileBytes(mesh::graphs(), kind, LocalTimeNow());
    written = bytes && platform::WriteFileAtomically(path, *bytes, nullptr, platform::Staging::Auto,
                                                      GraphFileSignature());
  } catch (const std::bad_alloc&) {
    written = false;
  }
  if (!written) ShowMessage(kCannotSaveMessage);
  return written;
}

namespace {

int ReadDecodedText(const std::string& text, mesh::GraphRecords& records) {
  GraphLineReader reader(text);

  std::string_view line;
  bool surface = false;
  while (!surface && reader.NextMeaningfulLine(line)) surface = EqualsNoCase(line, "[SURFACE]");
  if (!surface) {
    ShowMessage("Virtual Dates is not exist or the form of file is invail.");
    return -1;
  }
  std::optional<int64_t> kind;
  while (reader.NextMeaningfulLine(line)) {
    if (line.size() >= 5 && EqualsNoCase(line.substr(0, 5), "TYPE=")) {
      kind = ToInteger(LenientNumber(line.substr(5)), INT16_MIN, INT16_MAX);
      break;
    }
  }
  if (!kind || *kind < 0 || *kind > 2) {
    ShowMessage("It is the unknown form of function.");
    return -1;
  }
  bool ok = false;
  switch (*kind) {
    case kImplicitGraph: ok = ReadImplicitData(reader, records.SolidA); break;
    case kParamSurfaceGraph: ok = ReadParamData(reader, records.ParamSurface); break;
    default: ok = ReadCurveData(reader, records.ParamCurve); break;
  }
  return ok ? static_cast<int>(*kind) : -1;
}

}  // namespace

int ReadGraphBytes(std::string_view bytes, mesh::GraphRecords& records) {
  // Memory running out fails the read like a bad file: the records are replaced only at the
  // end of a read, so they stay as they were.
  try {
    // The whole file is decoded at once: a GBK trail byte may look like "[" or ",", so the
    // lines are split only in the decoded text.
    ProbeAllocation(bytes.size());
    return ReadDecodedText(DecodeGbk(bytes), records);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int ReadGraphFile(const std::string& path) {
  // Only a regular file is read: opening a pipe would wait for a writer, and a device may
  // never end.
  try {
    std::string bytes;
    if (!platform::FileExists(path) || !platform::ReadWholeFile(path, bytes)) return -1;
    return ReadGraphBytes(bytes, mesh::graphs());
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

}  // namespace velmora::files

// Malformed graph files, the row message, and writes that fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "eval/parser.h"
#include "files/graph_file.h"
#include "graph_test_support.h"
#include "platform/atomic_file.h"
#include "platform/gbk.h"

namespace velmora::files {
namespace {

using testing::Fixture;
using testing::GraphFileTest;
using testing::ProbeGuard;
using testing::Snapshot;

constexpr const char* kNoSurface = "Virtual Dates is not exist or the form of file is invail.";
constexpr const char* kUnknownKind = "It is the unknown form of function.";

std::string Text(const std::string& name) { return *gbk::ToUtf8(Fixture(name)); }
std::string Gbk(const std::string& text) { return *gbk::FromUtf8(text); }

// `text` with the first `from` replaced by `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The fixture of `name` with `from` replaced by `to`, in GBK.
std::string Edited(const std::string& name, const std::string& from, const std::string& to) {
  return Gbk(Replace(Text(name), from, to));
}

// The fixture of `name` cut before `before`.
std::string CutBefore(const std::string& name, const std::string& before) {
  std::string s = Text(name);
  return Gbk(s.substr(0, s.find(before)));
}

const char* kImplicit = "implicit_tetrahedron.vmg";
const char* kParam = "param_plane.vmg";
const char* kCurve = "curve_line.vmg";

struct Malformed {
  const char* what;
  std::string bytes;
  std::vector<std::string> messages;  // what the reader shows (empty: no message)
};

std::vector<Malformed> MalformedFiles() {
  std::string junk;
  for (int i = 0; i < 512; ++i) junk.push_back(static_cast<char>((i * 151 + 7) % 256));
  // Ends after the first of the two bytes of the name's first character, before the box.
  std::string truncatedChar = Fixture(kParam);
  truncatedChar.resize(truncatedChar.find("Name=") + 6);
  std::string manyFields = "1";
  for (int i = 0; i < 40000; ++i) manyFields += ",0";
  const std::string noVertexRows = CutBefore(kImplicit, "[VerticesData]");
  // A 10 MB polygon row of commas: refused once its fields pass the most a polygon may have.
  std::string commas = "1";
  commas.append(10 << 20, ',');
  // Counts that the file's size allows, but padded with comment lines instead of rows.
  std::string comments;
  while (comments.size() < (2 << 20)) comments += "'" + std::string(60, '-') + "\r\n";
  const std::string padded =
      Replace(Replace(Text(kImplicit), "VerticesNumber=4", "VerticesNumber=100000"),
              "[VerticesData]\r\n", "[VerticesData]\r\n" + comments);
  // Formulas the parser could not read, even without their blanks.
  std::string megabyte = "z";
  for (int i = 0; i < 250000; ++i) megabyte += "+0*x";
  const std::string overLimit(eval::Class1::kMaxTextLength + 1, 'u');
  const std::string overWithBlanks = std::string(1000, ' ') + overLimit + "\t ";
  return {
      {"empty file", "", {kNoSurface}},
      {"no [Surface] line", std::string(300, 'Q') + "\r\nType=0\r\n", {kNoSurface}},
      {"binary junk (not GBK)", junk, {kNoSurface}},
      {"no Type= line", Edited(kCurve, "Type=2", "Kind=2"), {kUnknownKind}},
      {"unknown Type=", Edited(kCurve, "Type=2", "Type=7"), {kUnknownKind}},
      {"negative Type=", Edited(kCurve, "Type=2", "Type=-1"), {kUnknownKind}},
      {"Type= beyond 16 bits", Edited(kCurve, "Type=2", "Type=99999999"), {kUnknownKind}},
      {"bad strict number", Edited(kImplicit, "X1=-2", "X1=abc"), {}},
      {"empty strict number", Edited(kImplicit, "Z2=2.25", "Z2="), {}},
      {"overflowing number", Edited(kImplicit, "XMax=1", "XMax=1E400"), {}},
      {"16-bit field out of range", Edited(kImplicit, "XDiv=10", "XDiv=40000"), {}},
      {"uDiv followed by letters", Edited(kParam, "uDiv=2", "uDiv=two"), {}},
      {"missing box keys (kind 1)",
       Edited(kParam, "XMin=-1\r\nYMin=0\r\nZMin=-0.5\r\nXMax=1\r\nYMax=0.5\r\nZMax=0.5", ""),
       {}},
      {"box without extent (kind 2)", Edited(kCurve, "XMax=5", "XMax=-3"), {}},
      {"missing [Data] (kind 1)", Edited(kParam, "[Data]", "[Dates]"), {}},
      {"vertex slot outside the array", Edited(kImplicit, "3,0,0,1.25", "4,0,0,1.25"), {}},
      {"negative slot", Edited(kCurve, "1,1,0,0,0,0,0", "-1,1,0,0,0,0,0"), {}},
      {"polygon vertex out of range", Edited(kImplicit, "1,0,1,3,2", "1,0,1,4,2"), {}},
      {"negative polygon vertex", Edited(kParam, "0,0,1,4,3", "0,0,-1,4,3"), {}},
      {"triangle vertex out of range", Edited(kImplicit, "3,0,2,3", "3,0,2,99"), {}},
      {"segment vertex out of range", Edited(kCurve, "1,1,2", "1,1,3"), {}},
      {"unfilled triangles without vertices",
       Gbk(Replace(*gbk::ToUtf8(noVertexRows), "VerticesNumber=4", "VerticesNumber=0")), {}},
      {"negative count", Edited(kImplicit, "TrianglesNumber=4", "TrianglesNumber=-4"), {}},
      {"huge count", Edited(kImplicit, "VerticesNumber=4", "VerticesNumber=2000000000"), {}},
      {"count larger than the file holds",
       Edited(kCurve, "LinesNumber=2", "LinesNumber=5000"), {}},
      {"count beyond 32 bits", Edited(kParam, "PolygonsNumber=2", "PolygonsNumber=1E12"), {}},
      {"polygon row of more than 32768 fields", Edited(kImplicit, "1,0,1,3,2", manyFields), {}},
      {"a 10 MB polygon row of commas", Edited(kImplicit, "1,0,1,3,2", commas), {}},
      {"counts padded with comment lines", Gbk(padded), {}},
      {"a count far beyond the rows, in a file large enough for it",
       Gbk(Replace(Replace(Text(kParam), "PolygonsNumber=2", "PolygonsNumber=5000"), "Name=",
                   "Name=" + std::string(50000, 'n'))),
       {}},
      {"a count one beyond its rows", Edited(kCurve, "LinesNumber=2", "LinesNumber=3"), {}},
      {"truncated inside a character", truncatedChar, {}},
      {"truncated before the box (kind 2)", CutBefore(kCurve, "XMin="), {}},
      {"a formula of a megabyte (kind 0)",
       Edited(kImplicit, "Expression=x^2+y^2+z^2-1", "Expression=" + megabyte), {}},
      {"a formula one byte over the parser's limit (kind 1)",
       Edited(kParam, "FunctionY=v", "FunctionY=" + overLimit), {}},
      {"a formula over the limit without its blanks (kind 2)",
       Edited(kCurve, "FunctionZ=0", "FunctionZ=" + overWithBlanks), {}},
  };
}

TEST_F(GraphFileTest, MalformedFilesAreRejectedAndChangeNothing) {
  LoadAllKinds();
  const std::string before = Snapshot(records());
  for (const Malformed& m : MalformedFiles()) {
    SCOPED_TRACE(m.what);
    services_.messages.shown.clear();
    EXPECT_EQ(ReadGraphBytes(m.bytes, records()), -1);
    std::vector<std::string> texts;
    for (const auto& shown : services_.messages.shown) {
      texts.push_back(shown.text);
      EXPECT_EQ(shown.buttons, platform::MsgButtons::Ok);
      EXPECT_EQ(shown.title, "");
    }
    EXPECT_EQ(texts, m.messages);
    EXPECT_TRUE(Snapshot(records()) == before) << "the records changed";
  }
}

TEST_F(GraphFileTest, BadRowShowsTheRowMessageWithItsLineNumber) {
  LoadAllKinds();
  const std::string before = Snapshot(records());
  // Line 51 of the implicit fixture is vertex row 2; give it a missing field.
  const std::string bytes = Edited(kImplicit, "2,0,.5,0,0,1,0,.0003", "2,0,.5,0,0,1,0");
  services_.messages.Answer(platform::MsgAnswer::Cancel);
  EXPECT_EQ(ReadGraphBytes(bytes, records()), -1);
  ASSERT_EQ(services_.messages.shown.size(), 1u);
  const auto& box = services_.messages.shown[0];
  EXPECT_EQ(box.text,
            "顶点数据出错, 错误位于第 51行:\r\n2,0,.5,0,0,1,0\r\n选择[是]忽略,[取消]退出.");
  EXPECT_EQ(box.title, "错误!");
  EXPECT_EQ(box.buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(box.icon, platform::MsgIcon::Information);
  EXPECT_TRUE(Snapshot(records()) == before) << "the records changed";

  // OK skips the row: the read goes on and the slot stays zero.
  services_.messages.shown.clear();
  EXPECT_EQ(ReadGraphBytes(bytes, records()), 0);
  EXPECT_EQ(services_.messages.shown.size(), 1u);
  EXPECT_EQ(records().SolidA.Vertices[2].Y, 0);
  EXPECT_EQ(records().SolidA.Vertices[3].Z, 1.25);
}

TEST_F(GraphFileTest, RowMessagesOfEachRowKind) {
  const struct {
    const char* file;
    const char* from;
    const char* to;
    const char* lead;
  } cases[] = {
      {kImplicit, "1,0,1,3,2", "1,0,1", "多边形数据不正确, 错误位于第"},
      {kImplicit, "2,1,2,3", "2,1,2,3,4", "三角形数据不正确, 错误位于第"},
      {kParam, "4,0,0.5,0,0,0,1,1", "4,0,0.5,0,0,0,1", "顶点数据出错, 错误位于第"},
      {kCurve, "1,1,0,0,0,0,0", "1,1,0,0,0,0,0,1", "顶点数据出错, 错误位于第"},
      {kCurve, "1,1,2", "1,1,2,3", "多边形数据不正确, 错误位于第"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    services_.messages.shown.clear();
    services_.messages.Answer(platform::MsgAnswer::Cancel);
    EXPECT_EQ(ReadGraphBytes(Edited(c.file, c.from, c.to), records()), -1);
    ASSERT_EQ(services_.messages.shown.size(), 1u);
    EXPECT_EQ(services_.messages.shown[0].text.rfind(c.lead, 0), 0u);
    EXPECT_NE(services_.messages.shown[0].text.find(std::string("\r\n") + c.to + "\r\n"),
              std::string::npos);
  }
}

// Bytes that GBK does not hold read as "?"; the rest of the file reads as written.
TEST_F(GraphFileTest, BytesThatAreNotGbkReadAsQuestionMarks) {
  const struct {
    const char* what;
    std::string name;      // the bytes after "Name="
    const char* readBack;  // the name read
  } cases[] = {
      {"a byte that begins no character", "a\xFF" "b", "a?b"},
      {"a lead byte before the line end", "\xC2\xDD \xCF", "螺 ?"},
      {"a lead byte before a digit", "Line\xB0" "1", "Line?1"},
      {"an unassigned pair", "\xAA\xA1x", "?x"},
  };
  const std::string base = Fixture(kCurve);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = base;
    bytes.replace(bytes.find("Name=Line"), 9, "Name=" + c.name);
    services_.messages.shown.clear();
    ASSERT_EQ(ReadGraphBytes(bytes, records()), 2);
    EXPECT_TRUE(services_.messages.shown.empty());
    EXPECT_EQ(records().ParamCurve.Name, c.readBack);
    EXPECT_EQ(records().ParamCurve.X.Expression, "4*t+1");
    EXPECT_EQ(records().ParamCurve.LinesNumber, 2);
  }
  // Before the head: the head is still found.
  const std::string stray = "\x80\xFF\x81'\r\n" + base;
  ASSERT_EQ(ReadGraphBytes(stray, records()), 2);
}

// A formula the parser reads once its blanks are squeezed out is read as it stands,
// however long the blanks make it.
TEST_F(GraphFileTest, FormulasLongOnlyByTheirBlanksAreRead) {
  const std::string blanks(eval::Class1::kMaxTextLength, ' ');
  const std::string longest(eval::Class1::kMaxTextLength, 'u');
  const std::string expression = blanks + "x^2+y^2+z^2-1\t\t";
  // (Compared with ==, so that a failure does not print the texts.)
  ASSERT_EQ(ReadGraphBytes(Edited(kImplicit, "Expression=x^2+y^2+z^2-1",
                                  "Expression=" + expression), records()), 0);
  EXPECT_TRUE(records().SolidA.Def.Expression == expression);
  ASSERT_EQ(ReadGraphBytes(Edited(kParam, "FunctionY=v", "FunctionY=" + longest), records()), 1);
  EXPECT_TRUE(records().ParamSurface.Y.Expression == longest);
  const std::string spread = longest.substr(1) + std::string(1000, ' ') + "u";
  ASSERT_EQ(ReadGraphBytes(Edited(kCurve, "FunctionX=4*t+1", "FunctionX=" + spread), records()),
            2);
  EXPECT_TRUE(records().ParamCurve.X.Expression == spread);
  EXPECT_TRUE(services_.messages.shown.empty());
}

// A vertex row of 10 MB of commas gets the vertex row message like any row of the wrong
// count, with the row's start and "..."; Cancel ends the read.
TEST_F(GraphFileTest, HugeRowOfCommasGetsTheRowMessage) {
  LoadAllKinds();
  const std::string before = Snapshot(records());
  std::string commas = "2";
  commas.append(10 << 20, ',');
  services_.messages.Answer(platform::MsgAnswer::Cancel);
  EXPECT_EQ(ReadGraphBytes(Edited(kImplicit, "2,0,.5,0,0,1,0,.0003", commas), records()), -1);
  ASSERT_EQ(services_.messages.shown.size(), 1u);
  EXPECT_EQ(services_.messages.shown[0].text,
            "顶点数据出错, 错误位于第 51行:\r\n2" + std::string(kRowMessageBytes - 1, ',') +
                "...\r\n选择[是]忽略,[取消]退出.");
  EXPECT_TRUE(Snapshot(records()) == before) << "the records changed";
  // OK skips it as any bad row.
  services_.messages.shown.clear();
  EXPECT_EQ(ReadGraphBytes(Edited(kImplicit, "2,0,.5,0,0,1,0,.0003", commas), records()), 0);
  EXPECT_EQ(services_.messages.shown.size(), 1u);
}

TEST_F(GraphFileTest, RowMessageShowsLongRowsCutOnWholeCharacters) {
  const size_t n = kRowMessageBytes;
  auto repeat = [](const std::string& s, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += s;
    return out;
  };
  static_assert(kRowMessageBytes == 200);
  const struct {
    std::string row, shown;
  } cases[] = {
      {std::string(n, '1'), std::string(n, '1')},  // as long as is shown whole
      {std::string(n + 1, '1'), std::string(n, '1') + "..."},
      // Three-byte characters: byte 200 lies inside the 67th, which is left out whole.
      {"1" + repeat("顶", 100), "1" + repeat("顶", 66) + "..."},
      {"12" + repeat("顶", 100), "12" + repeat("顶", 66) + "..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowForMessage(c.row), c.shown) << c.row.size();
  }
}

// Memory running out at any of the large blocks a read takes (the decoded text, the
// record's arrays) fails the read without a message and leaves every record as it was.
TEST_F(GraphFileTest, AllocationFailureInAReadChangesNothing) {
  LoadAllKinds();
  const std::string before = Snapshot(records());
  for (const char* name : {kImplicit, kParam, kCurve}) {
    const std::string bytes = Fixture(name);
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE(::testing::Message() << name << ", block " << failAt);
      int blocks = 0;
      int kind;
      {
        ProbeGuard probe([&](size_t) {
          if (++blocks == failAt) throw std::bad_alloc();
        });
        kind = ReadGraphBytes(bytes, records());
      }
      if (blocks < failAt) {  // the read took all its blocks
        EXPECT_GE(kind, 0);
        EXPECT_GE(failAt, 3);
        break;
      }
      EXPECT_EQ(kind, -1);
      EXPECT_TRUE(services_.messages.shown.empty());
      EXPECT_TRUE(Snapshot(records()) == before) << "the records changed";
    }
  }
}

// A polygon row of 6 fields is a polygon of 5 vertices.
TEST_F(GraphFileTest, PolygonRowCountsItsFields) {
  ASSERT_EQ(ReadGraphBytes(Edited(kImplicit, "1,0,1,3,2", "1,0,1,3,2,1"), records()), 0);
  EXPECT_EQ(records().SolidA.Polygons[1].Count, 5);
}

class GraphWriteFailureTest : public GraphFileTest {
 protected:
  void SetUp() override {
    GraphFileTest::SetUp();
    LoadAllKinds();
    folder_ = ::testing::TempDir() + "velmora_write_fail_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ::mkdir(folder_.c_str(), 0755);
    path_ = folder_ + "/old.vmg";
    ASSERT_TRUE(platform::WriteFileAtomically(path_, "old contents"));
  }
  void TearDown() override {
    std::remove(path_.c_str());
    ::rmdir(folder_.c_str());
    GraphFileTest::TearDown();
  }
  void ExpectFailedAndOldFileIntact(int kind) {
    services_.messages.shown.clear();
    EXPECT_FALSE(WriteGraphFile(path_, kind));
    ASSERT_EQ(services_.messages.shown.size(), 1u);
    EXPECT_EQ(services_.messages.shown[0].text, kCannotSaveMessage);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path_, bytes));
    EXPECT_EQ(bytes, "old contents");
  }
  std::string folder_, path_;
};

TEST_F(GraphWriteFailureTest, NonFiniteNumbersAndZeroScalesAreNotWritten) {
  const double inf = std::numeric_limits<double>::infinity();
  records().SolidA.Vertices[2].NX = std::nan("");
  ExpectFailedAndOldFileIntact(0);
  records().ParamSurface.XMax = inf;
  ExpectFailedAndOldFileIntact(1);
  records().ParamCurve.Scale = 0;
  ExpectFailedAndOldFileIntact(2);
}

// Memory running out while the bytes are built is a failed write: its message, the old file
// as it was and no temporary file beside it.
TEST_F(GraphWriteFailureTest, AllocationFailureKeepsTheOldFile) {
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE(kind);
    {
      ProbeGuard probe([](size_t) { throw std::bad_alloc(); });
      ExpectFailedAndOldFileIntact(kind);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"old.vmg"});
  }
}

TEST_F(GraphWriteFailureTest, SuccessfulWriteReplacesTheOldFile) {
  EXPECT_TRUE(WriteGraphFile(path_, 2));
  EXPECT_TRUE(services_.messages.shown.empty());
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path_, bytes));
  mesh::ResetGraphRecords();
  EXPECT_EQ(ReadGraphFile(path_), 2);
  EXPECT_EQ(records().ParamCurve.X.Expression, "4*t+1");
}

TEST_F(GraphWriteFailureTest, UnwritableFolderGivesTheMessage) {
  services_.messages.shown.clear();
  EXPECT_FALSE(WriteGraphFile(folder_ + "/no/such/folder/x.vmg", 0));
  ASSERT_EQ(services_.messages.shown.size(), 1u);
  EXPECT_EQ(services_.messages.shown[0].text, kCannotSaveMessage);
  // A file that cannot be opened reads as nothing, without a message of the reader's own.
  services_.messages.shown.clear();
  EXPECT_EQ(ReadGraphFile(folder_ + "/missing.vmg"), -1);
  EXPECT_TRUE(services_.messages.shown.empty());
}

// Only regular files are read: a pipe or a device chosen as the file gives -1 at once instead
// of waiting for a writer or reading without end.
TEST_F(GraphWriteFailureTest, PipesAndDevicesAreNotRead) {
  const std::string pipe = folder_ + "/pipe.vmg";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return ReadGraphFile(pipe); });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the reader waits on the pipe";
    // Lets the waiting reader see the end of the pipe.
    int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(read.get(), -1);
  std::remove(pipe.c_str());
  EXPECT_EQ(ReadGraphFile("/dev/null"), -1);
  EXPECT_EQ(ReadGraphFile(folder_), -1);
  EXPECT_TRUE(services_.messages.shown.empty());
}

}  // namespace
}  // namespace velmora::files

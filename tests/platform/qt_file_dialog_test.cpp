// The file dialogs list any folder without reading the files in it: a named pipe or
// /proc/kmsg blocks whoever reads it, and the dialog must stay usable and cancellable.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "platform/forms/qt_file_icons.h"
#include "platform/forms/qt_services.h"
#include "support/qt_app.h"

namespace {

using namespace std::chrono_literals;
using velmora::forms::qt::NewFileDialog;
using velmora::platform::FileDialogRequest;

// The entries of a folder that are opened or read while it lives. The folder itself and its
// sub-folders are left out: listing them reads no file.
class OpenWatch {
 public:
  explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0)
      watch_ = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
  }
  ~OpenWatch() {
    if (fd_ >= 0) close(fd_);
  }
  bool Watching() const { return fd_ >= 0 && watch_ >= 0; }

  // The names of the entries opened or read so far, in the order they were first touched.
  std::string Touched() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        const QString name = QFile::decodeName(event->len > 0 ? event->name : "");
        if (!(event->mask & IN_ISDIR) && !name.isEmpty() && !touched_.contains(name))
          touched_ << name;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return touched_.join(QStringLiteral(", ")).toStdString();
  }

 private:
  int fd_;
  int watch_ = -1;
  QStringList touched_;
};

// A named pipe blocks its reader until a writer comes. While this lives it comes in as a
// writer whenever someone waits to read the pipe, so that a dialog that reads it fails the
// test instead of hanging it.
class PipeRelease {
 public:
  explicit PipeRelease(QByteArray path) : path_(std::move(path)) {}
  ~PipeRelease() {
    stop_ = true;
    thread_.join();
  }
  int Releases() const { return releases_; }

 private:
  void Run() {
    while (!stop_) {
      // Fails (ENXIO) unless a reader has the pipe open or is waiting to.
      int fd = open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ++releases_;
        close(fd);
      }
      std::this_thread::sleep_for(10ms);
    }
  }

  QByteArray path_;
  std::atomic<bool> stop_{false};
  std::atomic<int> releases_{0};
  std::thread thread_{[this] { Run(); }};  // last: starts once the members above exist
};

// Ends the test program with a message when the test has not finished within `limit`: a
// dialog blocked reading a file never comes back to report the failure itself.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, const char* what)
      : thread_([this, limit, what] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "Still not done after %llds: %s\n",
                         static_cast<long long>(limit.count()), what);
            std::_Exit(EXIT_FAILURE);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Shows `dialog`, does `then` once it is on screen and waits until its model has loaded
// `folder`. Gives back the model, or nullptr when it did not load the folder.
QFileSystemModel* ShowLoaded(QFileDialog& dialog, const QString& folder,
                             const std::function<void()>& then = {}) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (model == nullptr) return nullptr;
  bool loaded = false;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                   [&](const QString& path) { loaded = loaded || path == folder; });
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return nullptr;
  if (then) then();
  return QTest::qWaitFor([&] { return loaded; }, 10000) ? model : nullptr;
}

// The names in the model's list of `folder`, each with its type and icon asked for.
QStringList ListedWithTypes(QFileSystemModel& model, const QString& folder) {
  QStringList names;
  const QModelIndex parent = model.index(folder);
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    names << model.fileName(index);
    EXPECT_FALSE(model.type(index).isEmpty()) << model.fileName(index).toStdString();
    EXPECT_FALSE(model.data(index, Qt::DecorationRole).value<QIcon>().isNull());
  }
  names.sort();
  return names;
}

TEST(QtFileDialog, ListsAFolderWithoutOpeningTheFilesInIt) {
  velmora::testing::EnsureApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = QDir(dir.path()).canonicalPath();
  // A graph file and a file without extension, whose types a guess from the contents would
  // read them for, a text file, a folder, and a pipe named like a graph file.
  ASSERT_TRUE(WriteFile(folder + QStringLiteral("/a.vmg"), "z=x*y\n"));
  ASSERT_TRUE(WriteFile(folder + QStringLiteral("/b.txt"), "notes\n"));
  ASSERT_TRUE(WriteFile(folder + QStringLiteral("/plot"), "notes\n"));
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
  const QByteArray pipe = QFile::encodeName(folder + QStringLiteral("/c.vmg"));
  ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
  PipeRelease release(pipe);
  OpenWatch watch(folder);
  ASSERT_TRUE(watch.Watching());

  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    FileDialogRequest request;
    request.title = save ? "Save File" : "Open File";
    request.filter = "All Files (*)";
    request.initialFolder = folder.toStdString();
    request.save = save;
    std::unique_ptr<QFileDialog> dialog = NewFileDialog(request);
    QFileSystemModel* model = ShowLoaded(*dialog, folder);
    ASSERT_NE(model, nullptr);
    // The pipe is a system entry, which the dialogs leave out of their lists.
    EXPECT_EQ(ListedWithTypes(*model, folder).join(", ").toStdString(), "a.vmg, b.txt, plot, sub");
    QTest::qWait(200);  // whatever else the shown dialog does with the folder
    EXPECT_EQ(watch.Touched(), "");
    EXPECT_EQ(release.Releases(), 0) << "the pipe was opened for reading";
    dialog->reject();
  }
}

TEST(QtFileDialog, ListsProcAndIsCancelledAtOnce) {
  velmora::testing::EnsureApp();
  Watchdog watchdog(30s, "the file dialog blocked listing /proc");
  FileDialogRequest request;
  request.title = "Open File";
  request.filter = "All Files (*)";
  std::unique_ptr<QFileDialog> dialog = NewFileDialog(request);
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  // Typed into the name box, which completes from the folder's list.
  QFileSystemModel* model = ShowLoaded(*dialog, QStringLiteral("/proc"),
                                       [&] { QTest::keyClicks(edit, QStringLiteral("/proc/")); });
  ASSERT_NE(model, nullptr);
  const QStringList listed = ListedWithTypes(*model, QStringLiteral("/proc"));
  EXPECT_TRUE(listed.contains(QStringLiteral("kmsg")));
  EXPECT_TRUE(listed.contains(QStringLiteral("self")));
  QElapsedTimer clock;
  clock.start();
  dialog->reject();
  EXPECT_FALSE(dialog->isVisible());
  dialog.reset();  // waits for the thread that lists folders
  EXPECT_LT(clock.elapsed(), 2000);
}

// What the lists show is told by the name, whatever the file holds, and a folder stays a
// folder whatever its name.
TEST(QtFileDialog, TypesAndIconsComeFromTheNameAndTheFolderFlag) {
  velmora::testing::EnsureApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QMimeDatabase mimeTypes;
  const QString unknown = mimeTypes.mimeTypeForName("application/octet-stream").comment();
  const QString bitmap = mimeTypes.mimeTypeForName("image/bmp").comment();
  const QString text = mimeTypes.mimeTypeForName("text/plain").comment();
  QByteArray bitmapBytes;
  QBuffer buffer(&bitmapBytes);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(&buffer, "BMP"));
  const QByteArray textBytes = "z=x*y\n";
  // The contents alone would tell other types.
  ASSERT_EQ(mimeTypes.mimeTypeForData(bitmapBytes).comment(), bitmap);
  ASSERT_EQ(mimeTypes.mimeTypeForData(textBytes).comment(), text);
  ASSERT_EQ(QStringList({unknown, bitmap, text}).removeDuplicates(), 0);
  struct Case {
    const char* name;
    bool folder;
    QByteArray contents;
    QString type;
  };
  const Case cases[] = {
      {"graph.vmg", false, bitmapBytes, unknown},
      {"picture.bmp", false, textBytes, bitmap},
      {"notes.txt", false, bitmapBytes, text},
      {"plot", false, textBytes, unknown},
      {"shots.bmp", true, {}, QStringLiteral("Folder")},
  };
  const velmora::forms::qt::FileIconsByName& icons = velmora::forms::qt::FileDialogIcons();
  const qint64 folderIcon = icons.icon(QAbstractFileIconProvider::Folder).cacheKey();
  const qint64 fileIcon = icons.icon(QAbstractFileIconProvider::File).cacheKey();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    ASSERT_TRUE(c.folder ? QDir().mkdir(path) : WriteFile(path, c.contents));
    const QFileInfo info(path);
    EXPECT_EQ(icons.type(info).toStdString(), c.type.toStdString());
    EXPECT_EQ(icons.icon(info).cacheKey(), c.folder ? folderIcon : fileIcon);
  }
}

}  // namespace

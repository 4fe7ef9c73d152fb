// Writing onto what is not a plain regular file: links, pipes, devices. A link stays a link and
// its target gets the bytes, every name of a hard-linked file shows them, a pipe or device is
// written in place, and what cannot be written is refused with its reason.

#include "app/shutdown.h"
#include "controls/cw_button.h"
#include "controls/picture_box.h"
#include "files/atomic_write.h"
#include "files/bitmap_file.h"
#include "files/exports.h"
#include "files/files_fixture.h"
#include "files/settings_file.h"
#include "files/window_picture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace kv::test {
namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

struct stat statOf(const QString& path, bool followLinks = false)
{
    struct stat st
    {
    };
    const int result = followLinks ? ::stat(encoded(path).constData(), &st)
                                   : ::lstat(encoded(path).constData(), &st);
    EXPECT_EQ(result, 0) << path.toStdString();
    return st;
}

bool isLink(const QString& path)
{
    return S_ISLNK(statOf(path).st_mode);
}

bool isFifo(const QString& path)
{
    return S_ISFIFO(statOf(path).st_mode);
}

void makeLink(const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(encoded(target).constData(), encoded(link).constData()), 0);
}

void makeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(encoded(path).constData(), 0600), 0);
}

// The read end of a pipe, opened without waiting for a writer.
class PipeReader
{
  public:
    explicit PipeReader(const QString& path)
        : fd_(::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK))
    {
        EXPECT_GE(fd_, 0);
    }
    ~PipeReader() { close(); }
    std::string readAvailable()
    {
        std::string bytes;
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, std::size_t(got));
        return bytes;
    }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

class AtomicWrite : public ::testing::Test
{
  protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(AtomicWrite, RegularFileIsReplacedAndKeepsItsPermissions)
{
    writeAll(path("a.set"), "old contents, longer than the new");
    QFile::setPermissions(path("a.set"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(WriteFileAtomically(path("a.set"), std::string_view("new")), std::nullopt);
    EXPECT_EQ(readAll(path("a.set")), "new");
    EXPECT_EQ(statOf(path("a.set")).st_mode & 0777, 0600u);
    EXPECT_EQ(entriesOf(dir_.path()), QStringList{QStringLiteral("a.set")});
}

TEST_F(AtomicWrite, SymbolicLinkStaysALinkAndItsTargetGetsTheBytes)
{
    QDir().mkdir(path("real"));
    writeAll(path("real/target.set"), "old");
    struct Case
    {
        const char* name;
        QString link;
        QString target;
    };
    makeLink(path("real/target.set"), path("absolute.set"));
    makeLink(QStringLiteral("real/target.set"), path("relative.set"));
    makeLink(path("relative.set"), path("chain.set"));
    makeLink(path("real/missing.set"), path("dangling.set"));
    const Case cases[] = {
        {"absolute link", path("absolute.set"), path("real/target.set")},
        {"relative link", path("relative.set"), path("real/target.set")},
        {"link to a link", path("chain.set"), path("real/target.set")},
        {"link to a missing file", path("dangling.set"), path("real/missing.set")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = std::string("written through ") + c.name;
        EXPECT_EQ(WriteFileAtomically(c.link, bytes), std::nullopt);
        EXPECT_TRUE(isLink(c.link));
        EXPECT_EQ(readAll(c.target), bytes);
        EXPECT_FALSE(isLink(c.target));
    }
    // No temporary file left beside the links or the targets.
    EXPECT_EQ(entriesOf(path("real")),
              (QStringList{QStringLiteral("missing.set"), QStringLiteral("target.set")}));
}

TEST_F(AtomicWrite, LoopOfLinksIsRefused)
{
    makeLink(path("b.set"), path("a.set"));
    makeLink(path("a.set"), path("b.set"));
    const WriteFailure failure = WriteFileAtomically(path("a.set"), std::string_view("x"));
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_TRUE(isLink(path("a.set")));
}

TEST_F(AtomicWrite, EveryNameOfAHardLinkedFileSeesTheBytes)
{
    writeAll(path("a.set"), std::string(5000, 'o'));
    ASSERT_EQ(::link(encoded(path("a.set")).constData(), encoded(path("b.set")).constData()), 0);
    const ino_t inode = statOf(path("a.set")).st_ino;
    for (const std::string& bytes : {std::string("shorter"), std::string(9000, 'n')}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(WriteFileAtomically(path("a.set"), bytes), std::nullopt);
        EXPECT_EQ(readAll(path("a.set")), bytes);
        EXPECT_EQ(readAll(path("b.set")), bytes);
        EXPECT_EQ(statOf(path("a.set")).st_ino, inode);
        EXPECT_EQ(statOf(path("a.set")).st_nlink, 2u);
    }
    // No room for the new bytes: both names keep the old ones.
    const std::string before = readAll(path("b.set"));
    {
        FileSizeLimit limit(100);
        EXPECT_TRUE(WriteFileAtomically(path("a.set"), std::string(20000, 'x')));
    }
    EXPECT_EQ(readAll(path("a.set")), before);
    EXPECT_EQ(readAll(path("b.set")), before);
}

TEST_F(AtomicWrite, PipeIsWrittenInPlaceOrRefusedWhenNobodyReads)
{
    makeFifo(path("pipe.csv"));
    const WriteFailure nobody = WriteFileAtomically(path("pipe.csv"), std::string_view("lost"));
    ASSERT_TRUE(nobody);
    EXPECT_EQ(*nobody, QStringLiteral("No program is reading from this pipe."));
    EXPECT_TRUE(isFifo(path("pipe.csv")));

    PipeReader reader(path("pipe.csv"));
    const std::string bytes(20000, 'p');
    EXPECT_EQ(WriteFileAtomically(path("pipe.csv"), bytes), std::nullopt);
    EXPECT_EQ(reader.readAvailable(), bytes);
    EXPECT_TRUE(isFifo(path("pipe.csv")));
    // Through a link, the pipe it names is written.
    makeLink(path("pipe.csv"), path("link.csv"));
    EXPECT_EQ(WriteFileAtomically(path("link.csv"), std::string_view("via link")), std::nullopt);
    EXPECT_EQ(reader.readAvailable(), "via link");
    EXPECT_TRUE(isLink(path("link.csv")));
    ASSERT_EQ(::unlink(encoded(path("link.csv")).constData()), 0);
    EXPECT_EQ(QDir(dir_.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pipe.csv")});
}

TEST_F(AtomicWrite, ReaderThatGoesAwayFailsTheWriteWithoutEndingTheProgram)
{
    makeFifo(path("pipe.csv"));
    PipeReader reader(path("pipe.csv"));
    AtomicFile file(path("pipe.csv"));
    ASSERT_EQ(file.open(), std::nullopt);
    reader.close();
    const WriteFailure failure = file.write("gone", 4);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, QString::fromLocal8Bit(std::strerror(EPIPE)));
}

TEST_F(AtomicWrite, DevicesAreWrittenInPlaceAndFoldersRefused)
{
    QDir().mkdir(path("folder.set"));
    makeLink(path("folder.set"), path("link-to-folder.set"));
    for (const QString& p : {path("folder.set"), path("link-to-folder.set")}) {
        const WriteFailure failure = WriteFileAtomically(p, std::string_view("x"));
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, QStringLiteral("A folder of that name exists."));
    }
    EXPECT_TRUE(isLink(path("link-to-folder.set")));
    // Nodes of the null and the full device of our own, never the system's: a writer that
    // replaced the node would replace only these.
    const bool made =
        ::mknod(encoded(path("null")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 &&
        ::mknod(encoded(path("full")).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    if (!made)
        GTEST_SKIP() << "this user cannot make device nodes";
    EXPECT_EQ(WriteFileAtomically(path("null"), std::string_view("x")), std::nullopt);
    EXPECT_TRUE(S_ISCHR(statOf(path("null")).st_mode));
    const WriteFailure full = WriteFileAtomically(path("full"), std::string_view("x"));
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_TRUE(S_ISCHR(statOf(path("full")).st_mode));
}

// ---- Through the window
// --------------------------------------------------------------------------

class WritesThroughTheWindow : public MainFixture
{
  protected:
    Main& start()
    {
        dialogs().answer(MsgResult::No); // the calibration question of a first start
        return load();
    }
    // The save every exit makes (the window unloads only once, so the tests save as it does).
    void autosave()
    {
        main().state.FilePath = autosavePath(folder()).toStdString();
        ASSERT_TRUE(main().settingsFile->SaveSettingsFile());
    }
    // The Export Picture button's capture, its save dialog cancelled.
    void capturePicture(Main& m)
    {
        dialogs().answerSave(std::nullopt);
        m.CWButton15->setValue(true);
        ASSERT_FALSE(m.Picture3->picture().isNull());
    }
    void exitProgram()
    {
        main().shutdown->endProgram = [] {};
        main().shutdown->Form_Unload();
        // The unloaded splash window goes at the next turn of the event loop, which a test never
        // takes: delete it now, before its timer can fire for a window that is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(WritesThroughTheWindow, ExportOntoAPipeSaysWhatHappened)
{
    Main& m = start();
    makeFifo(path("out.csv"));
    // Nobody reads: the failure is reported, the pipe stays.
    dialogs().answer(MsgResult::Yes).answer(MsgResult::OK);
    m.exports->csvFileRepExists(path("out.csv"));
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs().last().text.contains(QStringLiteral("No program is reading")));
    EXPECT_TRUE(isFifo(path("out.csv")));
    // A reader takes the file.
    PipeReader reader(path("out.csv"));
    dialogs().answer(MsgResult::Yes).answer(MsgResult::OK);
    m.exports->csvFileRepExists(path("out.csv"));
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Information);
    EXPECT_TRUE(reader.readAvailable().find("Time Stamp") != std::string::npos);
    EXPECT_TRUE(isFifo(path("out.csv")));
}

// A reader that takes the bytes only after a while, on its own thread: the longest the window's
// event loop went without a pass while the save waited for it.
class SlowPipeReader
{
  public:
    SlowPipeReader(const QString& path, int waitMs)
        : fd_(::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK))
    {
        EXPECT_GE(fd_, 0);
        if (waitMs < 0)
            return; // never reads
        thread_ = std::thread([this, waitMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
            char buffer[65536];
            ssize_t got;
            while ((got = ::read(fd_, buffer, sizeof buffer)) > 0)
                bytes_.append(buffer, std::size_t(got));
        });
    }
    ~SlowPipeReader()
    {
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }
    // Everything written, once the writer has closed its end.
    std::string bytes()
    {
        if (thread_.joinable())
            thread_.join();
        return bytes_;
    }

  private:
    int fd_;
    std::thread thread_;
    std::string bytes_;
};

// Nanoseconds this thread has spent ready to run but waiting for a processor; 0 where the system
// does not say. A loaded machine holds the thread back, which is not the program's doing.
qint64 runQueueWaitNs()
{
    QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stats.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stats.readAll().split(' ');
    return fields.size() >= 2 ? fields[1].trimmed().toLongLong() : 0;
}

// The longest time in ms between two turns of the event loop while `save` runs, leaving out the
// time the machine gave the thread no processor. The paints already due are done first: they
// are the window's, not the save's.
qint64 longestEventLoopPass(const std::function<void()>& save)
{
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    qint64 lastNs = 0, lastWaitNs = runQueueWaitNs(), longestNs = 0;
    const auto pass = [&] {
        const qint64 nowNs = clock.nsecsElapsed(), waitNs = runQueueWaitNs();
        longestNs = std::max(longestNs, (nowNs - lastNs) - (waitNs - lastWaitNs));
        lastNs = nowNs;
        lastWaitNs = waitNs;
    };
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, pass);
    tick.start();
    clock.start();
    save();
    pass();
    return longestNs / 1000000;
}

// The reader takes the picture after a second; meanwhile the event loop keeps turning. A save
// that blocks holds the window for the reader's whole second; one that waits in short slices
// turns the loop every few tens of milliseconds (35 to 45 ms measured here). A loaded machine,
// or a sanitizer build, can hold the thread back once in a while, a save that blocks holds it
// every time: the best of five saves counts, against a bound far below the blocked second.
TEST_F(WritesThroughTheWindow, PictureIntoASlowPipeKeepsTheWindowAlive)
{
    Main& m = start();
    makeFifo(path("picture.bmp"));
    capturePicture(m);
    const std::string expected = BitmapFileBytes(m.Picture3->picture()).toStdString();
    ASSERT_GT(expected.size(), 65536u) << "more than a pipe holds";
    qint64 best = std::numeric_limits<qint64>::max();
    constexpr qint64 boundMs = 250;
    for (int attempt = 0; attempt < 5 && best > boundMs; ++attempt) {
        // The reader's second runs from its start, so the clock starts before it.
        QElapsedTimer took;
        took.start();
        SlowPipeReader reader(path("picture.bmp"), 1000);
        const std::size_t asked = dialogs().requests().size();
        dialogs().answer(MsgResult::Yes); // the pipe exists: replace it?
        best = std::min(best, longestEventLoopPass(
                                  [&] { m.windowPicture->FileRepExists(path("picture.bmp")); }));
        EXPECT_GE(took.elapsed(), 1000);
        ASSERT_EQ(dialogs().requests().size(), asked + 1) << "only the question, no failure";
        EXPECT_EQ(reader.bytes(), expected);
    }
    EXPECT_LE(best, boundMs);
    RecordProperty("longest_event_loop_pass_ms", int(best));
    std::printf("longest event-loop pass during the save: %lld ms\n", static_cast<long long>(best));
    EXPECT_TRUE(isFifo(path("picture.bmp")));
}

TEST_F(WritesThroughTheWindow, PipeThatIsNeverReadFailsTheSaveAfterABoundedWait)
{
    Main& m = start();
    makeFifo(path("picture.bmp"));
    capturePicture(m);
    SlowPipeReader reader(path("picture.bmp"), -1);
    dialogs().answer(MsgResult::Yes).answer(MsgResult::OK);
    QElapsedTimer took;
    took.start();
    m.windowPicture->FileRepExists(path("picture.bmp"));
    EXPECT_GE(took.elapsed(), StreamStallLimitMs);
    EXPECT_LT(took.elapsed(), StreamStallLimitMs + 2000);
    const auto& told = dialogs().last();
    EXPECT_EQ(told.icon, MsgIcon::Critical);
    EXPECT_EQ(told.text, QStringLiteral("Bitmap picture could not be created at location: \r\n") +
                             path("picture.bmp") +
                             QStringLiteral("\r\nNothing read the data for 5 seconds."));
    EXPECT_TRUE(isFifo(path("picture.bmp")));
}

// A settings file saved into a pipe went to its reader: there is nothing to read back, and
// nothing is said after the save.
TEST_F(WritesThroughTheWindow, SettingsSavedIntoAPipeAreNotReadBack)
{
    Main& m = start();
    makeFifo(path("user.set"));
    PipeReader reader(path("user.set"));
    const std::size_t asked = dialogs().requests().size();
    dialogs().answerSave(path("user.set")).answer(MsgResult::Yes);
    m.CWButton20->setValue(true);
    EXPECT_EQ(dialogs().requests().size(), asked + 2) << dialogs().last().text.toStdString();
    EXPECT_EQ(crlfLines(reader.readAvailable()).size(), 64u);
    EXPECT_FALSE(m.CWButton20->value());
    EXPECT_TRUE(isFifo(path("user.set")));
}

TEST_F(WritesThroughTheWindow, AutosaveThatIsALinkStaysALink)
{
    QDir().mkdir(path("settings"));
    makeLink(QStringLiteral("settings/mine.ast"), path(AutosaveFileName));
    Main& m = start(); // the link points at nothing yet: a first start
    autosave();
    EXPECT_TRUE(isLink(path(AutosaveFileName)));
    const std::string written = readAll(path("settings/mine.ast"));
    ASSERT_FALSE(written.empty());
    // The next start reads through the link, the next exit writes through it.
    m.state.FilePath = path(AutosaveFileName).toStdString();
    ASSERT_TRUE(m.settingsFile->LoadSettingsFile());
    m.CWButton5->setOffColor(65280);
    exitProgram();
    EXPECT_TRUE(isLink(path(AutosaveFileName)));
    EXPECT_NE(readAll(path("settings/mine.ast")), written);
    EXPECT_EQ(crlfLines(readAll(path("settings/mine.ast")))[42 - 1], " 65280 ");
}

TEST_F(WritesThroughTheWindow, HardLinkedAutosaveIsWrittenForEveryName)
{
    Main& m = start();
    autosave();
    ASSERT_EQ(::link(encoded(path(AutosaveFileName)).constData(),
                     encoded(path("backup.ast")).constData()),
              0);
    m.CWButton5->setOffColor(65280);
    exitProgram();
    EXPECT_EQ(crlfLines(readAll(path("backup.ast")))[42 - 1], " 65280 ");
    EXPECT_EQ(statOf(path(AutosaveFileName)).st_ino, statOf(path("backup.ast")).st_ino);
}

} // namespace
} // namespace kv::test

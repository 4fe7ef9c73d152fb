// The ends of the program that do not come through its window: the signals of a logout, a
// shutdown or kill, the X connection lost, and a second copy sharing the autosave file.

#include "app/session_end.h"
#include "app/shutdown.h"
#include "files/autosave_claim.h"
#include "files/settings_file.h"
#include "platform/qt_dialogs.h"
#include "support/environment_guard.h"
#include "support/main_fixture.h"
#include "support/mounted_folder.h"
#include "support/service_doubles.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {
namespace {

std::string fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Line 32 of a settings file: the time/div position; 10 ms/div is position 8.
std::string timeDivLine(const QString& path)
{
    const std::string bytes = fileBytes(path);
    std::size_t start = 0;
    for (int line = 1; line < 32 && start != std::string::npos; ++line) {
        start = bytes.find("\r\n", start);
        if (start != std::string::npos)
            start += 2;
    }
    if (start == std::string::npos)
        return {};
    return bytes.substr(start, bytes.find("\r\n", start) - start);
}

class SessionEndTest : public MainFixture
{
  protected:
    // A first start with no instrument answering (so no calibration question), the program's
    // end recorded.
    Main& start()
    {
        instrument().faults().silence = true;
        Main& m = load();
        m.shutdown->endProgram = [this] { ++ended; };
        return m;
    }
    QString autosave() const { return path(QStringLiteral("R7S.ast")); }
    int ended = 0;
};

class EndingSignal : public SessionEndTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(EndingSignal, EndsThroughTheSaveOfAClose)
{
    Main& m = start();
    m.show();
    SessionEnd sessionEnd(*m.shutdown);
    sessionEnd.start();
    m.mnuH10ms->trigger(); // a change made from the menus since the start
    const int asked = int(dialogs().requests().size());
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return ended > 0; }, 2000));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(int(dialogs().requests().size()), asked); // no question
    EXPECT_EQ(timeDivLine(autosave()), " 8 ");
    EXPECT_FALSE(m.isVisible());
    // A session checkpoint is answered by saving, not by closing the window.
    EXPECT_FALSE(QGuiApplication::isFallbackSessionManagementEnabled());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "SIGINT");
                         });

TEST_F(SessionEndTest, ASignalDuringStartUpWaitsUntilItHasReturned)
{
    Main& m = start();
    SessionEnd sessionEnd(*m.shutdown);
    m.mnuH10ms->trigger();
    ASSERT_EQ(::raise(SIGTERM), 0);
    QTest::qWait(50);
    EXPECT_EQ(ended, 0);
    sessionEnd.start();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(timeDivLine(autosave()), " 8 ");
}

// The scripted answers, but the default settings' question is a real box.
class RealDefaultsQuestion : public ScriptedDialogs
{
  public:
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override
    {
        if (text.startsWith(QStringLiteral("Are you sure you want to load default settings?")))
            return real_.MsgBox(text, buttons, icon, title);
        return ScriptedDialogs::MsgBox(text, buttons, icon, title);
    }

  private:
    QtDialogs real_;
};

TEST_F(SessionEndTest, ASignalWhileAModalBoxIsOpenEndsThroughTheSave)
{
    instrument().faults().silence = true;
    RealDefaultsQuestion boxes;
    Main m(services(boxes));
    m.Form_Load();
    SessionEnd sessionEnd(*m.shutdown);
    sessionEnd.start();
    m.mnuH10ms->trigger();
    QString openBox;
    m.shutdown->endProgram = [&] {
        ++ended;
        // The program's own end leaves every event loop; here the box is closed instead.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            openBox = box->text();
            box->close();
        }
    };
    QTimer::singleShot(100, [] { ::raise(SIGTERM); });
    // Should the signal go unheard, the box is closed after a while and the test fails.
    QTimer::singleShot(3000, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    m.mnuFDefault->trigger(); // the box stays open until the signal's end closes it
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(openBox.startsWith(QStringLiteral("Are you sure you want to load default")))
        << openBox.toStdString();
    EXPECT_EQ(timeDivLine(autosave()), " 8 ");
    EXPECT_EQ(m.CWKnob2->position(), 8); // the closed box answered No: no defaults
}

// Qt ends the process with exit() when the X connection breaks: the autosave file is written
// on the way out. A child process stands for the program.
TEST_F(SessionEndTest, LostXConnectionWritesTheAutosaveOnTheWayOut)
{
    Main& m = start();
    SessionEnd sessionEnd(*m.shutdown);
    sessionEnd.start();
    m.mnuH10ms->trigger();
    ASSERT_FALSE(QFile::exists(autosave()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        std::exit(1); // as Qt does when the X connection breaks
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(timeDivLine(autosave()), " 8 ");
    EXPECT_EQ(ended, 0); // this process goes on
}

// Two copies in one folder: the second is told at its start and never writes the first's
// autosave file, whichever ends first.
TEST_F(SessionEndTest, ASecondCopyIsToldAndLeavesTheAutosaveToTheFirst)
{
    Main& first = start();
    first.mnuH10ms->trigger();
    ScriptedDialogs secondDialogs;
    Main second(services(secondDialogs));
    int secondEnded = 0;
    second.shutdown->endProgram = [&] { ++secondEnded; };
    second.Form_Load();
    secondDialogs.answer(MsgResult::OK);
    second.settingsFile->TellSharedAutosave();
    ASSERT_EQ(secondDialogs.requests().size(), 1u);
    const auto& told = secondDialogs.last();
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Another copy of Kestrovue is running and "
                                                    "keeps its settings in\r\n") +
                                     autosave() + QStringLiteral("\r\n")))
        << told.text.toStdString();
    EXPECT_EQ(told.icon, MsgIcon::Exclamation);
    const std::size_t firstAsked = dialogs().requests().size();
    first.settingsFile->TellSharedAutosave(); // the first copy owns it: nothing to tell
    EXPECT_EQ(dialogs().requests().size(), firstAsked);
    second.mnuH1ms->trigger();
    EXPECT_TRUE(second.close()); // the second ends before the first
    EXPECT_EQ(secondEnded, 1);
    EXPECT_FALSE(QFile::exists(autosave()));
    EXPECT_TRUE(first.close());
    EXPECT_EQ(timeDivLine(autosave()), " 8 ");
}

// A copy that ended without unlocking (a crash, a kill) leaves its claim to the next.
TEST(AutosaveClaimTest, AClaimOfACopyNoLongerRunningIsTakenOver)
{
    QTemporaryDir dir;
    const QString autosave = QDir(dir.path()).filePath(QStringLiteral("R7S.ast"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AutosaveClaim claim;
        ::_exit(claim.claim(autosave) ? 0 : 1); // ends holding it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    AutosaveClaim claim;
    EXPECT_TRUE(claim.claim(autosave));
    EXPECT_TRUE(claim.sharedWith().isEmpty());
    AutosaveClaim another;
    EXPECT_FALSE(another.claim(autosave));
    EXPECT_EQ(another.sharedWith(), autosave);
}

// The program folder and the configuration folder read-only: the message at exit gives the
// reason the configuration folder could not be made, not "No such file or directory".
TEST_F(SessionEndTest, ReadOnlyFoldersGiveTheRealReasonAtExit)
{
    QTemporaryDir root;
    const QString program = QDir(root.path()).filePath(QStringLiteral("program"));
    const QString config = QDir(root.path()).filePath(QStringLiteral("config"));
    QDir().mkpath(program);
    QDir().mkpath(config);
    const EnvironmentGuard configHome("XDG_CONFIG_HOME", config);
    MountedFolder readOnly;
    if (!readOnly.bindReadOnly(root.path()))
        GTEST_SKIP() << "cannot mount the folders read-only here";
    const QString configFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_TRUE(configFolder.startsWith(config)) << configFolder.toStdString();
    dialogs().answer(MsgResult::No).answer(MsgResult::OK); // calibration; the exit's message
    {
        Main m(servicesIn(program));
        m.shutdown->endProgram = [this] { ++ended; };
        m.Form_Load();
        EXPECT_TRUE(m.close());
    }
    EXPECT_EQ(ended, 1);
    const auto& told = dialogs().last();
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("The settings file could not be saved:\r\n") +
                                     QDir(configFolder).filePath(QStringLiteral("R7S.ast"))))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.endsWith(QStringLiteral(" could not be created: Read-only file system")))
        << told.text.toStdString();
    EXPECT_FALSE(told.text.contains(QStringLiteral("No such file or directory")));
}

} // namespace
} // namespace kv::test

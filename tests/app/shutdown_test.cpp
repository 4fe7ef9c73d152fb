/*
 * Tests for how the program ends: ShrinkSteps' closing animation checked as plain numbers, the
 * quit question reached through the Exit menu, Ctrl+E or turning CWButton3 off, the close of the
 * window, and the autosave file that each path writes. ShutdownFixture starts a Main with the
 * first-run calibration question answered No and replaces endProgram with a counter, so reaching
 * the end shows as ended rising and the process keeps running. Dialog answers are queued on the
 * scripted dialogs before the action that asks, in the order the questions come. Each test then
 * reads the recorded requests, the controls and the autosave file's bytes.
 */
#include "app/shutdown.h"
#include "files/settings_file.h"
#include "support/file_size_limit.h"
#include "support/main_fixture.h"
#include "support/service_doubles.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cmath>
#include <vector>

namespace kv::test {
namespace {

// Returns the whole file, or an empty string when it cannot be opened, so a missing file reads as
// empty and does not abort the test.
std::string fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class ShutdownFixture : public MainFixture
{
  protected:
    // No is queued before load() because a first start asks the calibration question while
    // loading. endProgram is replaced only after that, so a later Yes to the quit question only
    // counts in ended.
    Main& start()
    {
        dialogs().answer(MsgResult::No); // the calibration question of a first start
        Main& m = load();
        m.shutdown->endProgram = [this] { ++ended; };
        return m;
    }
    // The autosave file sits in the fixture's program folder under this fixed name.
    QString autosave() const { return path(QStringLiteral("R7S.ast")); }
    // Counts how many times the end is reached: the tests expect 0 after a No and exactly 1 after
    // a Yes or a close.
    int ended = 0;
};

TEST(ShrinkSteps, NarrowsThenFlattensAboutTheCentre)
{
    // Left 1500, top 1200, width 15000, height 12000, in the same units as the returned steps.
    const auto steps = ShrinkSteps(1500, 1200, 15000, 12000);
    // 25 narrowing steps followed by 31 flattening steps.
    ASSERT_EQ(steps.size(), 56u);
    EXPECT_TRUE(steps[0].repaint);
    // Each narrowing step takes 359.3 off the width and moves the left edge by half of that,
    // 179.65, so the centre stays where it was.
    EXPECT_NEAR(steps[0].width, 15000 - 359.3, 1e-9);
    EXPECT_NEAR(steps[0].left, 1500 + 179.65, 1e-9);
    // After 25 steps the width has lost 25 × 359.3 = 8982.5, and the height is still untouched.
    EXPECT_NEAR(steps[24].width, 15000 - 8982.5, 1e-6);
    EXPECT_EQ(steps[24].height, 12000);
    // The flattening steps, from index 25 on, are flagged as needing no repaint.
    EXPECT_FALSE(steps[25].repaint);
    // The 31 flattening steps take 360 each, 11160 in all, and move the top down by half of that,
    // 180 per step.
    EXPECT_NEAR(steps[55].height, 12000 - 11160, 1e-6);
    EXPECT_NEAR(steps[55].top, 1200 + 31 * 180, 1e-6);
    EXPECT_NEAR(steps[55].left + steps[55].width / 2, 1500 + 7500, 1e-6); // centre kept
}

TEST(ShrinkSteps, SmallWindowBouncesFromZero)
{
    // The width 500 is less than two steps of 359.3. It goes to 500 − 359.3 = 140.7, then to
    // |140.7 − 359.3| = 218.6 instead of going below zero. The height 300 likewise becomes |300 −
    // 360| = 60 at the first flattening step.
    const auto steps = ShrinkSteps(0, 0, 500, 300);
    EXPECT_NEAR(steps[0].width, 140.7, 1e-9);
    EXPECT_NEAR(steps[1].width, 218.6, 1e-9); // |140.7 - 359.3|
    EXPECT_NEAR(steps[25].height, 60, 1e-9);
    // Every step, not only the sampled ones, must keep both sizes at zero or above.
    for (const ShrinkStep& s : steps) {
        EXPECT_GE(s.width, 0);
        EXPECT_GE(s.height, 0);
    }
}

// A No still leaves the autosave file written, because the save comes before the question. The
// program keeps running, with CWButton3 back on and CWButton14 back at its resting colour.
TEST_F(ShutdownFixture, ExitThenNoRewritesTheFileAndGoesOn)
{
    Main& m = start();
    ASSERT_FALSE(QFileInfo::exists(autosave()));
    // This No is for the quit question; start() already used up the first one.
    dialogs().answer(MsgResult::No);
    m.mnuFExit->trigger();
    const auto& question = dialogs().last();
    EXPECT_EQ(question.text, QStringLiteral("Are You Sure You Want To Quit?"));
    EXPECT_EQ(question.title, QStringLiteral("Kestrovue"));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::None);
    EXPECT_TRUE(QFileInfo::exists(autosave()));
    EXPECT_TRUE(m.CWButton3->value());
    EXPECT_EQ(m.CWButton14->offColor(), 0x00FF00);
    EXPECT_EQ(ended, 0);
}

TEST_F(ShutdownFixture, ShortcutIsCtrlE)
{
    Main& m = start();
    EXPECT_EQ(m.mnuFExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
}

// Reads the power lamp and the autosave file at the moment the quit question is asked.
class WatchingDialogs : public ScriptedDialogs
{
  public:
    // This must be set before any quit question is asked. Other questions, such as the calibration
    // question during Form_Load, never read it.
    CwButton* lamp = nullptr;
    QString file;
    // These stay at -1 and false unless the quit question is actually asked, so a missing question
    // shows up as a failed check.
    int lampColour = -1;
    bool fileThere = false;
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override
    {
        if (text == QStringLiteral("Are You Sure You Want To Quit?")) {
            lampColour = lamp->offColor();
            fileThere = QFileInfo::exists(file);
        }
        return ScriptedDialogs::MsgBox(text, buttons, icon, title);
    }
};

TEST_F(ShutdownFixture, LampIsRedAndTheFileWrittenWhileTheQuestionIsOpen)
{
    WatchingDialogs watching;
    // The Main is built by hand instead of through start() so that it uses the watching dialogs.
    Main m(services(watching));
    // This first No answers the calibration question of Form_Load; the second one below answers
    // the quit question.
    watching.answer(MsgResult::No);
    m.Form_Load();
    watching.lamp = m.CWButton14;
    watching.file = autosave();
    m.shutdown->endProgram = [this] { ++ended; };
    watching.answer(MsgResult::No);
    // Turning CWButton3 off runs the same quit path as Exit, and the question is answered inside
    // this call.
    m.CWButton3->setValue(false);
    EXPECT_EQ(watching.lampColour, 0x0000FF);
    EXPECT_TRUE(watching.fileThere);
    EXPECT_EQ(m.CWButton14->offColor(), 0x00FF00);
    EXPECT_TRUE(m.CWButton3->value());
    // Both queued answers were used, so exactly one calibration question and one quit question
    // were asked.
    EXPECT_EQ(watching.remaining(), 0);
}

TEST_F(ShutdownFixture, ExitThenYesShrinksSavesAndEnds)
{
    Main& m = start();
    m.setGeometry(100, 80, 800, 600);
    m.CWButton5->setOffColor(65280);
    dialogs().answer(MsgResult::Yes);
    // With Yes the window shrinks, the splash is unloaded, and the colour set just before appears
    // in the file as its own CRLF-delimited line.
    m.CWButton3->setValue(false);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(m.splashLoaded());
    EXPECT_LT(m.width(), 800);
    EXPECT_LT(m.height(), 600);
    const std::string file = fileBytes(autosave());
    EXPECT_NE(file.find("\r\n 65280 \r\n"), std::string::npos);
}

// The main window's geometry at each resize it receives.
class ResizeRecorder : public QObject
{
  public:
    // It installs itself on the window when constructed and records only that window's resize
    // events.
    explicit ResizeRecorder(QWidget& window) : window_(window) { window.installEventFilter(this); }
    std::vector<QRect> seen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Resize)
            seen.push_back(window_.geometry());
        // Returning false lets the window still handle every event it receives.
        return false;
    }

  private:
    QWidget& window_;
};

// On the shown window, Ctrl+E and Yes narrow the window in 25 steps about its centre line, then
// flatten it in 31 steps about its middle: every step is a real resize, not only a move.
TEST_F(ShutdownFixture, ClosingAnimationNarrowsAndFlattensTheShownWindow)
{
    Main& m = start();
    // The splash is closed first so the main window is shown and can become active for the
    // shortcut.
    m.frmSplash().CloseSplash();
    m.activateWindow(); // the shortcut goes to the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.move(120, 90);
    const QRect before = m.geometry();
    ASSERT_GT(before.width(), 600);
    ResizeRecorder recorder(m);
    dialogs().answer(MsgResult::Yes);
    QTest::keyClick(&m, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ended, 1);

    // The window's pixel geometry is multiplied by 15 to feed ShrinkSteps, so each step is
    // expected at its value divided by 15 and rounded.
    const auto px = [](double twips) { return int(std::lround(twips / 15.0)); };
    const auto steps = ShrinkSteps(before.x() * 15.0, before.y() * 15.0, before.width() * 15.0,
                                   before.height() * 15.0);
    // One resize per step is expected: a step that only moved the window without resizing it would
    // make the counts differ.
    ASSERT_EQ(recorder.seen.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ShrinkStep& step = steps[i];
        EXPECT_EQ(recorder.seen[i],
                  QRect(px(step.left), px(step.top), px(step.width), px(step.height)))
            << "step " << i + 1;
    }
    const QRect narrowest = recorder.seen[24], last = recorder.seen.back();
    EXPECT_EQ(narrowest.height(), before.height());
    // 25 × 359.3 = 8982.5 units, which divided by 15 is 598.8, so the window is about 599 pixels
    // narrower. The ±2 allows for rounding at each step.
    EXPECT_NEAR(narrowest.width(), before.width() - 599, 2);
    EXPECT_NEAR(narrowest.center().x(), before.center().x(), 2);
    EXPECT_EQ(last.width(), narrowest.width());
    EXPECT_LT(last.height(), 40);
}

TEST_F(ShutdownFixture, ClosingTheWindowSavesWithoutAQuestion)
{
    Main& m = start();
    m.show();
    m.CWButton6->setOffColor(65535);
    const int asked = int(dialogs().requests().size());
    // Closing the window takes the save-and-end path with no quit question, and the colour set
    // just before reaches the file.
    EXPECT_TRUE(m.close());
    EXPECT_EQ(int(dialogs().requests().size()), asked);
    EXPECT_EQ(ended, 1);
    EXPECT_NE(fileBytes(autosave()).find("\r\n 65535 \r\n"), std::string::npos);
}

TEST_F(ShutdownFixture, SaveBeforeTheQuestionMovesTheReferenceSelectionToALitChannel)
{
    Main& m = start();
    // The reference, channel 5, is selected with LED5 and LED1 lit. The save before the question
    // moves the selection to channel 1 and turns LED5 off.
    m.global.ActiveChannel = Variant(5);
    m.LED5->setValue(true);
    m.LED1->setValue(true);
    dialogs().answer(MsgResult::No);
    m.mnuFExit->trigger();
    EXPECT_EQ(m.global.ActiveChannel, Variant(1));
    EXPECT_FALSE(m.LED5->value());
}

// Quit, then No, with the reference selected and both channels on (CH1 at 5 V/div, CH2 at
// 200 mV/div): the save selects CH2 as its button does, and the face says so.
TEST_F(ShutdownFixture, QuitThenNoWithTheReferenceSelectedShowsTheLitChannelSelected)
{
    Main& m = start();
    m.mnuC1->trigger();
    m.mnuVCH15V->trigger();
    m.mnuC2->trigger();
    m.mnuVch2200mV->trigger();
    m.mnuC1->trigger(); // CH1 selected last: the knob shows 5 V
    // The reference shown and selected, as its REF button leaves the face.
    m.LED5->setValue(true);
    m.global.ActiveChannel = Variant(5);
    m.CHDISP->setOffText(QStringLiteral("REF"));
    m.CWKnob1->setEnabled(false);
    m.CWKnob2->setEnabled(false);
    // Only the quit question should be asked, so the last request checked below must be that
    // question.
    dialogs().answer(MsgResult::No);
    m.mnuFExit->trigger();
    EXPECT_EQ(dialogs().last().text, QStringLiteral("Are You Sure You Want To Quit?"));
    EXPECT_EQ(m.global.ActiveChannel, Variant(2));
    EXPECT_FALSE(m.LED5->value());
    EXPECT_TRUE(m.LED2->value());
    EXPECT_EQ(m.LED2->onColor(), 0x00FF00);
    EXPECT_EQ(m.CHDISP->offText(), QStringLiteral("CH2"));
    EXPECT_EQ(m.CHDISP->offColor(), 0x0000FF);
    EXPECT_TRUE(m.CWKnob1->isEnabled());
    EXPECT_TRUE(m.CWKnob2->isEnabled());
    // Knob 1 now shows CH2's setting, position 2 from the 200 mV choice, while CH1 keeps index 6
    // from its 5 V choice.
    EXPECT_EQ(m.CWKnob1->position(), 2);
    EXPECT_EQ(m.CWGraph1->plotLineWidth(QStringLiteral("PCH2")), 2);
    EXPECT_EQ(m.CWGraph1->plotLineWidth(QStringLiteral("PCH1")), 1);
    // The file the question followed holds that selection and CH2's setting on the knob.
    const QStringList saved =
        QString::fromStdString(fileBytes(autosave())).split(QStringLiteral("\r\n"));
    // This guards the fixed indexes below. Lines are counted from 1 in the file, hence the − 1 on
    // each index.
    ASSERT_GE(saved.size(), 64);
    EXPECT_EQ(saved[31 - 1], QStringLiteral(" 2 "));
    EXPECT_EQ(saved[34 - 1], QStringLiteral(" 2 "));
    EXPECT_EQ(m.state.VdivIndexCH2, Variant(2));
    EXPECT_EQ(m.state.VdivIndexCH1, Variant(6));
}

// The quit path saves twice (before its question and as the window unloads): a failure is told
// once, and the previous file stays.
TEST_F(ShutdownFixture, FailedAutosaveAtExitIsToldOnceAndKeepsThePreviousFile)
{
    Main& m = start();
    // FilePath points at the autosave file, so this first save creates it and leaves a previous
    // content to compare with later.
    m.state.FilePath = autosave().toStdString();
    ASSERT_TRUE(m.settingsFile->SaveSettingsFile());
    const std::string before = fileBytes(autosave());
    m.CWButton5->setOffColor(65280);
    const std::size_t asked = dialogs().requests().size();
    {
        // While this limit lasts, both saves of the quit path fail. The OK answers the single
        // failure message and the Yes answers the quit question that follows it.
        const FileSizeLimit limit(50);
        dialogs().answer(MsgResult::OK).answer(MsgResult::Yes);
        m.CWButton3->setValue(false);
    }
    EXPECT_EQ(ended, 1);
    // Exactly two requests: one failure message despite two saves, then the quit question.
    ASSERT_EQ(dialogs().requests().size(), asked + 2);
    const auto& told = dialogs().at(asked);
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("The settings file could not be saved:\r\n") +
                                     autosave() + QStringLiteral("\r\n")))
        << told.text.toStdString();
    EXPECT_EQ(told.icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs().at(asked + 1).text, QStringLiteral("Are You Sure You Want To Quit?"));
    // The failed saves left the earlier file unchanged, byte for byte.
    EXPECT_EQ(fileBytes(autosave()), before);
}

TEST_F(ShutdownFixture, NextStartComesBackToTheSavedState)
{
    {
        Main& m = start();
        m.CWButton5->setOffColor(65280);
        m.COMCombo->setCurrentIndex(4);
        // Closing writes the autosave file that the second Main reads at its start.
        m.close();
    }
    // A second window on the same program folder reads the file at its start.
    Main second(services());
    second.Form_Load();
    EXPECT_EQ(second.CWButton5->offColor(), 65280);
    EXPECT_EQ(second.COMCombo->currentIndex(), 4);
    // Combo index 4 gives port 5, one more than the index, as in the start-up tests.
    EXPECT_EQ(second.CWSerial1.PortNumber(), 5);
    // Because the file was found, this is not a first run, and Options stays hidden, unlike a
    // start without the file.
    EXPECT_FALSE(second.global.FirstRun.toBoolean());
    EXPECT_FALSE(Visible(second.Options));
}

} // namespace
} // namespace kv::test

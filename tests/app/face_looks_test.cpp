// The looks of the face that several paths write: the selected channel (CHDISP, the knobs'
// pointers, the trace widths), the trigger pointer and cursor "T", the cursor colours on their
// buttons and on the graph. Each path below ends in the look it must leave; a path that stops
// writing a look, or writes another, fails its row.

#include "files/settings_file.h"
#include "support/main_fixture.h"

#include <QFile>
#include <QPalette>
#include <QTest>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kv::test {
namespace {

constexpr int Blue = 0xFF0000, Red = 0x0000FF, White = 0xFFFFFF, Black = 0x000000;
constexpr int Green = 0x00FF00, Yellow = 0x00FFFF, Grey = 0x808080, Brown = 0x204060;

std::string hex(int bgr)
{
    return QStringLiteral("%1").arg(bgr, 6, 16, QLatin1Char('0')).toStdString();
}

std::string shown(bool visible)
{
    return visible ? "shown" : "hidden";
}

// What the face shows of each look, one text per look.
using Looks = std::map<std::string, std::string>;

Looks looksOf(Main& m)
{
    CwGraph& g = *m.CWGraph1;
    const auto cursor = [&](QLatin1String name, std::initializer_list<CwButton*> buttons) {
        std::string text = "graph " + hex(g.cursorColor(name)) + ", buttons";
        for (CwButton* b : buttons)
            text += " " + hex(b->offColor());
        return text;
    };
    return {
        {"CHDISP", m.CHDISP->offText().toStdString() + " on " + hex(m.CHDISP->offColor()) +
                       ", text " + hex(m.CHDISP->textColor())},
        {"knob pointers", hex(m.CWKnob1->pointerColor(1)) + " " + hex(m.CWKnob2->pointerColor(1))},
        {"trace widths", "CH1 " + std::to_string(g.plotLineWidth(QStringLiteral("PCH1"))) +
                             ", CH2 " + std::to_string(g.plotLineWidth(QStringLiteral("PCH2")))},
        {"trigger pointers", "1 " + shown(m.CWSlide3->pointerVisible(1)) + ", 2 " +
                                 shown(m.CWSlide3->pointerVisible(2))},
        {"cursor T", hex(g.cursorColor(QStringLiteral("T"))) + " " +
                         shown(g.cursorVisible(QStringLiteral("T")))},
        {"cursor A", cursor(QLatin1String("A"), {m.CWButton5, m.CWButton24, m.btnAPOS})},
        {"cursor B", cursor(QLatin1String("B"), {m.CWButton6, m.CWButton23, m.btnBPOS})},
    };
}

std::string chdisp(const char* name, int colour, int text)
{
    return std::string(name) + " on " + hex(colour) + ", text " + hex(text);
}

// The selected channel's look: its name and colours on CHDISP, both knobs' pointers in its
// colour, the trace widths (`otherWidth` for the other channel's trace).
Looks selected(int channel, int otherWidth = 1)
{
    const bool first = channel == 1;
    const int colour = first ? Blue : Red;
    const int ch1 = first ? 2 : otherWidth, ch2 = first ? otherWidth : 2;
    return {{"CHDISP", first ? chdisp("CH1", Blue, White) : chdisp("CH2", Red, Black)},
            {"knob pointers", hex(colour) + " " + hex(colour)},
            {"trace widths", "CH1 " + std::to_string(ch1) + ", CH2 " + std::to_string(ch2)}};
}

// The trigger pointer of `channel` and cursor "T" in its colour.
Looks triggeredOn(int channel, bool cursorShown)
{
    return {{"trigger pointers", channel == 1 ? "1 shown, 2 hidden" : "1 hidden, 2 shown"},
            {"cursor T", hex(channel == 1 ? Blue : Red) + " " + shown(cursorShown)}};
}

// Cursors A and B: the graph's cursor, then the three buttons.
Looks cursorsIn(int graphA, int buttonsA, int graphB, int buttonsB)
{
    const auto colours = [](int graph, int buttons) {
        return "graph " + hex(graph) + ", buttons " + hex(buttons) + " " + hex(buttons) + " " +
               hex(buttons);
    };
    return {{"cursor A", colours(graphA, buttonsA)}, {"cursor B", colours(graphB, buttonsB)}};
}

Looks operator+(Looks a, const Looks& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

class FaceLooks : public MainFixture
{
  public:
    using MainFixture::dialogs;
    using MainFixture::load;

    // A settings file of a set-up with both channels on, `chosen` selected last and the trigger
    // on it, cursor A in `colourA` and B in `colourB`, as a running window saves it.
    QString savedSetUp(int chosen, int colourA, int colourB)
    {
        const QString file = path(QStringLiteral("set-up%1.set").arg(chosen));
        Main writer(services());
        writer.Form_Load();
        click(chosen == 1 ? writer.CH2Button : writer.CH1Button);
        click(chosen == 1 ? writer.CH1Button : writer.CH2Button);
        (chosen == 1 ? writer.mnuTSCh1 : writer.mnuTSCh2)->trigger();
        dialogs().answerColor(colourA).answerColor(colourB);
        click(writer.CWButton5);
        click(writer.CWButton6);
        writer.state.FilePath = file.toStdString();
        EXPECT_TRUE(writer.settingsFile->SaveSettingsFile());
        return file;
    }
    Main& startWithAutosave(int chosen, int colourA, int colourB)
    {
        const QString file = savedSetUp(chosen, colourA, colourB);
        EXPECT_TRUE(QFile::copy(file, path(QStringLiteral("R7S.ast"))));
        return load();
    }
    // Both channels on, channel 2 selected and triggered on, the cursors in other colours.
    Main& startWithBothChannels()
    {
        Main& m = load();
        click(m.CH1Button);
        click(m.CH2Button);
        m.mnuTSCh2->trigger();
        dialogs().answerColor(Grey).answerColor(Brown);
        click(m.CWButton5);
        click(m.CWButton6);
        return m;
    }

  protected:
    // No instrument answers, so no start asks the first-run calibration question.
    void SetUp() override { instrument().faults().silence = true; }
};

struct LookCase
{
    const char* path;
    std::function<Main&(FaceLooks&)> run;
    Looks expected; // only the looks this path decides
};

void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << c.path;
}

const std::vector<LookCase>& lookCases()
{
    static const std::vector<LookCase> cases{
        {"StartUpWithoutAutosave", [](FaceLooks& f) -> Main& { return f.load(); },
         triggeredOn(1, false) + cursorsIn(Red, Red, Blue, Blue)},
        // The loader colours the buttons; the graph's cursors keep start-up's colours until the
        // cursor style or snap changes.
        {"StartUpWithAutosaveSelectingChannel2",
         [](FaceLooks& f) -> Main& { return f.startWithAutosave(2, Green, Yellow); },
         selected(2) + triggeredOn(2, true) + cursorsIn(Red, Green, Blue, Yellow)},
        {"StartUpWithAutosaveSelectingChannel1",
         [](FaceLooks& f) -> Main& { return f.startWithAutosave(1, Grey, Brown); },
         selected(1) + triggeredOn(1, true) + cursorsIn(Red, Grey, Blue, Brown)},
        {"LoadSettingsSelectingChannel2",
         [](FaceLooks& f) -> Main& {
             const QString file = f.savedSetUp(2, Green, Yellow);
             Main& m = f.load();
             f.dialogs().answerOpen(file);
             click(m.CWButton28);
             return m;
         },
         selected(2) + triggeredOn(2, true) + cursorsIn(Red, Green, Blue, Yellow)},
        {"DefaultSettingsAfterChannel2",
         [](FaceLooks& f) -> Main& {
             Main& m = f.startWithBothChannels();
             f.dialogs().answer(MsgResult::Yes).answer(MsgResult::No);
             click(m.CWButton27);
             return m;
         },
         selected(1) + triggeredOn(1, false) + cursorsIn(Red, Red, Blue, Blue)},
        {"ClickOnChannel2",
         [](FaceLooks& f) -> Main& {
             Main& m = f.load();
             click(m.CH1Button);
             click(m.CH2Button);
             return m;
         },
         selected(2)},
        // At 50 us/div the trigger goes with the channel left on; the hidden trace keeps its
        // width.
        {"OffWithChannel2Selected",
         [](FaceLooks& f) -> Main& {
             Main& m = f.startWithBothChannels();
             click(m.CWButton8);
             return m;
         },
         selected(1, 2) + triggeredOn(1, true)},
        {"OffWithChannel1Selected",
         [](FaceLooks& f) -> Main& {
             Main& m = f.load();
             click(m.CH2Button);
             click(m.CH1Button);
             click(m.CWButton8);
             return m;
         },
         selected(2, 2) + triggeredOn(2, true)},
        {"TriggerSourceChannel2",
         [](FaceLooks& f) -> Main& {
             Main& m = f.load();
             m.mnuTSCh2->trigger();
             return m;
         },
         triggeredOn(2, true)},
        {"CursorColoursChosen", [](FaceLooks& f) -> Main& { return f.startWithBothChannels(); },
         cursorsIn(Grey, Grey, Brown, Brown)},
    };
    return cases;
}

class FaceLookPaths : public FaceLooks, public ::testing::WithParamInterface<LookCase>
{
};

TEST_P(FaceLookPaths, LeaveTheirLook)
{
    Main& m = GetParam().run(*this);
    const Looks actual = looksOf(m);
    for (const auto& [look, expected] : GetParam().expected)
        EXPECT_EQ(actual.at(look), expected) << look;
}

INSTANTIATE_TEST_SUITE_P(Paths, FaceLookPaths, ::testing::ValuesIn(lookCases()),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             return std::string(info.param.path);
                         });

// "REF" on CHDISP, in the reference's green and the window's text colour: by the REF button,
// and by the switch-off of a channel that hands the selection to the reference.
TEST_F(FaceLooks, ReferenceSelectedByItsButtonAndByTheSwitchOff)
{
    Main& m = load();
    const int windowText = [&] {
        const QColor c = m.palette().color(QPalette::WindowText);
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    }();
    const std::string ref = chdisp("REF", 0x00C000, windowText);
    click(m.CH1Button);
    click(m.REF1Button);
    EXPECT_EQ(looksOf(m).at("CHDISP"), ref);
    click(m.CH1Button);
    EXPECT_EQ(looksOf(m).at("CHDISP"), selected(1).at("CHDISP"));
    click(m.CWButton8);
    EXPECT_EQ(m.global.ActiveChannel, Variant(5));
    EXPECT_EQ(looksOf(m).at("CHDISP"), ref);
}

} // namespace
} // namespace kv::test

// Start-up: the main window's load handler.
#include "app/main_window.h"
#include "app/splash_window.h"
#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "controls/cw_slide.h"
#include "controls/cw_timer.h"
#include "controls/picture_box.h"
#include "controls/picture_file.h"
#include "display/cursors.h"
#include "files/settings_file.h"
#include "link/identification.h"
#include "link/rules/command_frame.h"
#include "link/rules/model_gains.h"
#include "panel/menu_marks.h"
#include "panel/trigger_level.h"
#include "panel/trigger_source.h"
#include "platform/rules/serial_control.h"
#include "platform/services.h"
#include "state/colours.h"
#include "state/names.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>

namespace kv {

void Main::Form_Load()
{
    // Timer handlers run only once start-up has returned to the event loop: showing the splash
    // window and the first-run question process events, and a link-watch tick there would
    // identify the instrument in the middle of start-up.
    const CwTimer::Hold timersWait;
    setSessionFlags();
    chooseSkin();
    // Nothing below throws: what can fail outside the program says so in its result and is
    // met where it is read (a missing picture leaves its box as it was, a port that cannot
    // open reads nothing, an autosave file that cannot be loaded leaves these defaults).
    loadSkin();
    fillComList();
    CWSerial1.PortSetup();
    frmSplash().show();
    resetInstrument();
    setTriggerDefaults();
    setChannelDefaults();
    setTraceColours();
    setViewDefaults();
    setScaleAndGainDefaults();
    CWSerial1.PortSetup();
    setUpCursors();
    resetTraceDisplay();
    setPositionAndOffsetDefaults();
    readAutosave();
    identification->CheckHardware();
    applyModelGains();
    markCursorActionItems();
    offerFirstRunOptions();
    menuMarks->MenuSync();
    // The window stays hidden until the splash window closes.
    hide();
}

void Main::setSessionFlags()
{
    // The attenuator circuitry counts as absent until the "Hardware Check" dialog finds it; that
    // dialog and the reference tip show until the user or the autosave file turns them off.
    global.NoATTHardware = true;
    global.ShowHardwareCheck = true;
    global.ShowRefTip = true;
    state.MouseAction = "0";
}

void Main::chooseSkin()
{
    const QString skinFolder = IsLargeFonts() ? QStringLiteral("125P") : QStringLiteral("100P");
    skinPath_ = QDir(programFolder).filePath(QStringLiteral("Graphics/") + skinFolder);
}

void Main::loadSkin()
{
    const auto image = [this](const char* file) {
        // A file that is not a regular picture of a sensible size counts as missing.
        return ReadPictureFile(skinPath_ + QLatin1Char('/') + QLatin1String(file));
    };
    const auto picture = [&](PictureBox* box, const char* file) {
        const QImage img = image(file);
        if (!img.isNull())
            box->setPicture(img);
    };
    const auto slideImage = [&](const char* name, const char* file) {
        const QImage img = image(file);
        if (!img.isNull())
            CWSlide6->setImage(QString::fromLatin1(name), img);
    };
    // The first use of the splash window creates it (its load handler runs).
    picture(frmSplash().Picture1, "Splash_R7T.jpg");
    picture(qobject_cast<PictureBox*>(centralWidget()), "Main.jpg");
    picture(Picture4, "Display.jpg");
    picture(picCursor, "Cursors.jpg");
    picture(picFile, "FileTab.jpg");
    picture(picMeasure, "Measurements.jpg");
    picture(picTrigger, "Trigger.jpg");
    slideImage("Background", "SliderWindow.bmp");
    slideImage("Pointer-1", "Slider.bmp");
    slideImage("Trigger", "TriggerPointer.bmp");
}

void Main::fillComList()
{
    {
        // Appending selects the first entry by itself; only the selection below counts.
        const QSignalBlocker quiet(COMCombo);
        for (int port = 1; port <= 256; ++port)
            COMCombo->addItem(QString::number(port));
        COMCombo->setCurrentIndex(-1);
    }
    COMCombo->setCurrentIndex(9);
}

void Main::resetInstrument()
{
    // The reset byte, then the port opened afresh and whatever arrived meanwhile dropped, so
    // that identification starts on a quiet line.
    SendData(CWSerial1, ResetCmd);
    CWSerial1.PortReset();
    CWSerial1.PortSetup();
    CWSerial1.FlushInput();
}

void Main::setTriggerDefaults()
{
    // Channel 1, rising edge, Auto mode, continuous acquisition, both levels mid-scale. The
    // controls are set after their fields, so their handlers see the new values.
    state.TrigSourceBits = "00";
    CWSlide5->setPosition(1);
    state.TrigSlopeBits = "11";
    state.TrigEdgeText = "Rising";
    state.TrigSourceText = "CH1";
    CWButton12->setValue(true);
    state.TrigSlopeSaved = state.TrigSlopeBits;
    state.TrigModeBit = "1";
    CWButton13->setValue(true);
    state.TrigLevelCH1 = 127;
    state.TrigLevelCH2 = 127;
    CWButton4->setValue(false);
}

void Main::setChannelStartValues(ScopeState& state)
{
    state.CH1RangeBit = "0";
    state.CH2RangeBit = "0";
    state.VdivIndexCH1 = 1;
    state.VdivCH1 = 0.1;
    state.VdivCH2 = 0.1;
    state.VdivOldCH1 = 0.1;
    state.VdivOldCH2 = 0.1;
    state.VdivIndexCH2 = 1;
    state.CH1EnableBits = "0000";
    state.CH2EnableBits = "0000";
}

void Main::setChannelDefaults()
{
    // Both channels off, on the low range at 100 mV/div; the graph shows samples 500 to 1000.
    setChannelStartValues(state);
    CH1Button->setValue(false);
    CH2Button->setValue(false);
    state.FastChannelBits = "00";
    state.FramePlotted = true;
    state.XAxisMax = 1000;
    state.XAxisMin = 500;
    state.XAxisMax2 = 1750;
    state.XAxisMin2 = 1250;
}

void Main::setTraceColours()
{
    // Channel 1 blue, channel 2 red; each channel button shows its trace's colour when off.
    const QString plot1 = CWGraph1->plotName(1), plot2 = CWGraph1->plotName(2);
    CWGraph1->setPlotColor(plot1, colour::Blue);
    CH1Button->setOffColor(CWGraph1->plotColor(plot1));
    CWGraph1->setPlotColor(plot2, colour::Red);
    CH2Button->setOffColor(CWGraph1->plotColor(plot2));
}

void Main::setViewDefaults()
{
    // Floating cursors, no channel selected (so the volts/div knob is disabled), the first
    // time/div position, the trigger pointers placed for these values, and POWER on.
    CWSlide2->setPosition(2);
    state.CH1EnableBits = "0000";
    global.ActiveChannel = 0;
    CWKnob2->setPosition(1);
    // As ever sent, not the knob's "00011"; the instrument and the reply deadline take it as that.
    state.TimebaseCode = "00010";
    state.VdivIndex = 1;
    triggerLevel->TrigLevel();
    CWButton3->setValue(true);
    CWKnob1->setEnabled(false);
}

void Main::setScaleAndGainDefaults()
{
    // The plot scale of 100 mV/div, no attenuation, and both models' gain corrections until
    // the autosave file gives its own.
    state.VdivIndexCH1 = 1;
    state.VdivIndexCH2 = 1;
    state.PlotScaleCH1 = 19.53125;
    state.PlotScaleCH2 = 19.53125;
    global.ATTFactorCH1 = 1.0f;
    global.ATTFactorCH2 = 1.0f;
    state.GainLo = 1.0f;
    state.GainHi = 1.0f;
    state.GainLoRev2 = 1.0f;
    state.GainHiRev2 = 1.0229079723358154f;
}

void Main::setUpCursors()
{
    // Cursor "T" is the trigger level's horizontal line, shown for channel 1 but hidden; cursors
    // A (red) and B (blue) float. All three start hidden.
    for (QLatin1String name : {names::CursorA, names::CursorB, names::CursorT})
        CWGraph1->addCursor(name);
    CWGraph1->setCursorCrosshairStyle(names::CursorT, CwGraph::CrosshairHorizontal);
    CWGraph1->setTrackMode(CwGraph::TrackDragCursors);
    for (QLatin1String c : {names::CursorA, names::CursorB}) {
        CWGraph1->setCursorSnapMode(c, CwGraph::SnapFloating);
        CWGraph1->setCursorVisible(c, false);
    }
    cursors->SetCursorColour(names::CursorA, colour::Red);
    cursors->SetCursorColour(names::CursorB, colour::Blue);
    triggerSource->ShowTriggerPointer(1, TrigCursorShow::Hidden);
}

void Main::resetTraceDisplay()
{
    // Both traces hidden; the volts/div read-outs show the start-up 100 mV/div.
    CWGraph1->setPlotVisible(names::PCH1, false);
    CWGraph1->setPlotVisible(names::PCH2, false);
    PeriodVAL->setText(QStringLiteral("100mV"));
    PeriodVAL2->setText(QStringLiteral("100mV"));
}

void Main::setPositionAndOffsetDefaults()
{
    // The trigger at the middle of the record, and no calibration offsets yet.
    state.TrigPosByte1 = 240;
    state.TrigPosByte2 = 5;
    state.TrigPosByte3 = 239;
    state.TrigPosByte4 = 3;
    state.HTrigPosition = 2;
    state.CalOffsetCH1Lo = 0;
    state.CalOffsetCH1Hi = 0;
    state.CalOffsetCH2Lo = 0;
    state.CalOffsetCH2Hi = 0;
}

void Main::readAutosave()
{
    // A first run unless the autosave file says otherwise; a sound file is loaded through the
    // controls.
    global.FirstRun = true;
    state.FilePath =
        QDir(autosaveFolder(programFolder)).filePath(QStringLiteral("R7S.ast")).toStdString();
    settingsFile->FileRepExistsAST(QString::fromStdString(state.FilePath));
}

void Main::applyModelGains()
{
    // Each channel's gain is the identified model's gain for the range of its volts/div.
    TakeModelGains(state, global);
}

void Main::markCursorActionItems()
{
    // The popup's snap and float marks agree with the cursor-action slide.
    const int position = CWSlide2->position();
    if (position == 1 || position == 2) {
        mnuPOPCSnap->setChecked(position == 1);
        mnuPOPCFloat->setChecked(position == 2);
    }
}

void Main::offerFirstRunOptions()
{
    // A first run shows the Options panel (port and calibration) and enables the link watch.
    if (global.FirstRun.toBoolean()) {
        Options->setVisible(true);
        CheckCOM->setEnabled(true);
    }
}

} // namespace kv

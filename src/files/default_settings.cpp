/*
 * Resets the oscilloscope panel and its shared scope state to factory values once the user
 * confirms. The Load Default Settings button and the File menu item both end up in the same
 * value-changed handler, because the menu item switches the button on and off. That handler asks
 * first, then runs the private steps in a fixed order: attenuation, calibration offsets, trigger,
 * channels, view, trigger display, captions, trigger level, hiding the channels and the COM port
 * question. It then sets the menus, cursors and graph axes. ScopeState and GlobalV are held by
 * reference and written directly.
 */
#include "files/default_settings.h"

#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "controls/cw_slide.h"
#include "controls/cw_timer.h"
#include "controls/picture_box.h"
#include "display/cursors.h"
#include "panel/menu_marks.h"
#include "panel/trigger_level.h"
#include "panel/trigger_source.h"
#include "platform/rules/serial_control.h"
#include "platform/services.h"
#include "state/colours.h"
#include "state/names.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace kv {

DefaultSettings::DefaultSettings(ScopeState& state, GlobalV& global, const Controls& controls,
                                 Dialogs& dialogs, SerialControl& serial,
                                 TriggerLevel& triggerLevel, TriggerSource& triggerSource,
                                 MenuMarks& menuMarks, Cursors& cursors)
    : state_(state), global_(global), ui(controls), dialogs_(dialogs), serial_(serial),
      triggerLevel_(triggerLevel), triggerSource_(triggerSource), menuMarks_(menuMarks),
      cursors_(cursors)
{
    // With `this` as the context object, Qt drops these connections when this object is destroyed.
    connect(ui.CWButton27, &CwButton::valueChanged, this,
            [this](bool v) { CWButton27_ValueChanged(v); });
    connect(ui.mnuFDefault, &QAction::triggered, this, [this] { mnuFDefault_Click(); });
}

void DefaultSettings::mnuFDefault_Click()
{
    // Switching the button on hands the reset to CWButton27_ValueChanged through its valueChanged
    // connection. The second call leaves it off even when that handler returned early.
    ui.CWButton27->setValue(true);
    ui.CWButton27->setValue(false);
    // Only the menu path enables the CheckCOM timer, and it does so whatever the user answered;
    // pressing the button directly does not.
    ui.CheckCOM->setEnabled(true);
}

void DefaultSettings::CWButton27_ValueChanged(bool value)
{
    // Any false value returns at once, so switching the button off inside this handler does not
    // start a second reset.
    if (!value)
        return;
    // The Options panel is hidden before the modal question, so it stays hidden even when the
    // answer is No.
    ui.Options->setVisible(false);
    const MsgResult answer = dialogs_.MsgBox(
        QStringLiteral("Are you sure you want to load default settings?\rThis will erase all "
                       "unsaved settings, including \rcalibration settings!"),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Load Default Settings?"));
    // On No nothing has changed yet. The button goes back off so that the next press is again an
    // on-edge.
    if (answer != MsgResult::Yes) {
        ui.CWButton27->setValue(false);
        return;
    }
    attenuatorsOff();
    // All four calibration offsets go to zero, which is the calibration loss the warning text
    // announces.
    state_.CalOffsetCH1Lo = Variant(0);
    state_.CalOffsetCH1Hi = Variant(0);
    state_.CalOffsetCH2Lo = Variant(0);
    state_.CalOffsetCH2Hi = Variant(0);
    // Run/Stop goes off before the trigger, channel and view values are replaced below.
    ui.CWButton1->setValue(false);
    triggerDefaults();
    ui.CWButton4->setValue(false);
    channelDefaults();
    viewDefaults();
    triggerDisplay();
    ui.PeriodVAL->setText(QStringLiteral("5V"));
    // Both channels are at 5 V/div now: a caption names the range in force.
    ui.PeriodVAL2->setText(QStringLiteral("5V"));
    // These run after triggerDefaults has set both trigger levels to 127, so they work from the
    // new levels.
    triggerLevel_.TrigLevelOffset();
    triggerLevel_.TrigLevel();
    // CWKnob1 stays disabled while the rest of the reset runs and is enabled again near the end.
    ui.CWKnob1->setEnabled(false);
    ui.CWKnob1->setPosition(1);
    ui.CWKnob2->setPosition(1);
    hideChannels();
    // The COM port question comes in the middle of the reset; the steps after it run whichever
    // answer is given.
    askComPort();
    // The same on-then-off pulse as the menu item; the button ends off, as channelDefaults left
    // it.
    ui.CH1Button->setValue(true);
    ui.CH1Button->setValue(false);
    ui.mnuPOPCFloat->setChecked(true);
    ui.mnuPOPCSnap->setChecked(false);
    // This runs after Float is checked and Snap unchecked, so the synced menu marks show that
    // choice.
    menuMarks_.MenuSync();
    cursors_.SetCursorColour(names::CursorA, colour::Red);
    cursors_.SetCursorColour(names::CursorB, colour::Blue);
    // The axes are set to the same window viewDefaults stored: X 500 to 1000, Y −200 to 200.
    ui.CWGraph1->setAxisMinMax(CwGraph::axisIndex(QStringLiteral("XAxis")), 500, 1000);
    const int y = CwGraph::axisIndex(QStringLiteral("YAxis-1"));
    ui.CWGraph1->setAxisMaximum(y, 200);
    ui.CWGraph1->setAxisMinimum(y, -200);
    ui.CWKnob1->setEnabled(true);
    // Cleared together with the unzoomed axes just set.
    state_.IsZoomed = false;
    ui.CWSlide6->setPointerVisible(1, true);
    ui.CWSlide6->setEnabled(true);
    // Leaves the button off so the next press is an on-edge again.
    ui.CWButton27->setValue(false);
}

// Turns attenuation off on both channels. Each channel's on flag and factor are reset together,
// and the LEDs and captions are put back to match.
void DefaultSettings::attenuatorsOff()
{
    const AttenuationControls& att = ui.attenuation;
    // Covers both channels' indicators and their "b" twins.
    for (CwButton* led : {att.LEDATT1, att.LEDATT1b, att.LEDATT2, att.LEDATT2b})
        led->setOffColor(colour::DarkGreen);
    global_.ATTOnCH1 = false;
    global_.ATTFactorCH1 = 1.0f;
    global_.ATTOnCH2 = false;
    global_.ATTFactorCH2 = 1.0f;
    att.Frame2->setTitle(QStringLiteral("30 Volt Attenuation"));
    state_.ATTValueCH1 = 1.5f;
    att.CH1ATT->setOnText(QStringLiteral("CH1 Attenuation"));
    att.CH1ATT->setOffText(QStringLiteral("CH1 Attenuation"));
    state_.ATTValueCH2 = 1.5f;
    att.CH2ATT->setOnText(QStringLiteral("CH2 Attenuation"));
    att.CH2ATT->setOffText(QStringLiteral("CH2 Attenuation"));
}

// Sets the trigger defaults. The bit strings and their matching texts are assigned in the same
// step, so change them as pairs.
void DefaultSettings::triggerDefaults()
{
    ScopeState& s = state_;
    s.TrigSourceBits = "00";
    ui.CWSlide5->setPosition(1);
    s.TrigSlopeBits = "11";
    s.TrigEdgeText = "Rising";
    s.TrigSourceText = "CH1";
    // This must follow the TrigSlopeBits assignment above, so that the saved slope is the new
    // "11".
    s.TrigSlopeSaved = s.TrigSlopeBits;
    ui.CWButton12->setValue(true);
    ui.CWButton13->setValue(true);
    s.TrigLevelCH1 = Variant(127);
    s.TrigLevelCH2 = Variant(127);
}

// Gives both channels the same range bit, volts/div index 6 and volts/div 5. Each "Old" copy is
// set equal to its current value. Only CH1's enable bits are non-zero.
void DefaultSettings::channelDefaults()
{
    ScopeState& s = state_;
    s.CH1RangeBit = "1";
    s.CH2RangeBit = "1";
    // Index 6 lies in the 4-to-6 band that ExportVoltsFactor scales with −0.076857143 V per count.
    s.VdivIndexCH1 = Variant(6);
    s.VdivIndexCH2 = Variant(6);
    for (Variant* v : {&s.VdivCH1, &s.VdivCH2, &s.VdivOldCH1, &s.VdivOldCH2})
        *v = Variant(5);
    s.CH1EnableBits = "0001";
    s.CH2EnableBits = "0000";
    ui.CH1Button->setValue(false);
    ui.CH2Button->setValue(false);
    s.FastChannelBits = "00";
    s.FramePlotted = true;
}

void DefaultSettings::viewDefaults()
{
    ScopeState& s = state_;
    // The primary window is 500 to 1000 and the second is 1250 to 1750, both 500 wide. The
    // midpoint of the first, (500 + 1000) / 2 = 750, is where CWSlide6's pointer is set below.
    s.XAxisMax = Variant(1000);
    s.XAxisMin = Variant(500);
    s.XAxisMax2 = Variant(1750);
    s.XAxisMin2 = Variant(1250);
    ui.CWSlide2->setPosition(2);
    // With ActiveChannel 0, singleChannel in the export rules finds no channel, so a
    // single-channel export then writes only the time stamp.
    global_.ActiveChannel = Variant(0);
    // Position 1 is the timebase that ChooseExportLayout treats as the fastest.
    ui.CWKnob2->setPosition(1);
    // As start-up sends it, not the knob's "00011"; the instrument and reply deadline take it so.
    s.TimebaseCode = "00010";
    s.VdivIndex = Variant(1);
    s.PlotScaleCH1 = 19.5;
    s.PlotScaleCH2 = 19.5;
    ui.CWSlide4->setPointerValue(1, 0);
    ui.CWSlide4->setPointerValue(2, 0);
    ui.CWSlide3->setPointerValue(1, 0);
    ui.CWSlide3->setPointerValue(2, 0);
    ui.CWSlide6->setPointerValue(1, 750);
    // Not the bytes of start-up; the next change of the timebase or the trigger position
    // recomputes them.
    s.TrigPosByte1 = Variant(255);
    s.TrigPosByte2 = Variant(100);
    s.TrigPosByte3 = Variant(239);
    s.TrigPosByte4 = Variant(3);
    // 2 is one of the three positions (1, 2, 3) that ExportTriggerSample turns into a trigger
    // sample.
    s.HTrigPosition = Variant(2);
    // Every gain is 1 except GainHiRev2.
    s.GainLo = 1.0f;
    s.GainHi = 1.0f;
    s.GainLoRev2 = 1.0f;
    s.GainHiRev2 = 1.0229079723358154f;
}

// Enables the trigger slope button, its slide, labels and timer, and asks TriggerSource to hide
// trigger pointer 1.
void DefaultSettings::triggerDisplay()
{
    ui.CWButton12->setEnabled(true);
    ui.CWSlide3->setVisible(true);
    ui.Label19->setEnabled(true);
    ui.Label20->setEnabled(true);
    triggerSource_.ShowTriggerPointer(1, TrigCursorShow::Hidden);
    ui.TriggerTimer->setEnabled(true);
}

// Hides both channels: their buttons, the volts/div captions, CHDISP and both plots, and switches
// their LEDs off. The captions keep the "5V" text set just before this step.
void DefaultSettings::hideChannels()
{
    // The element type is spelled out because the list mixes CwButton and QLabel pointers, which a
    // plain braced list cannot deduce to one type.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.CWButton22, ui.CWButton25, ui.PeriodVAL,
                                                      ui.PeriodVAL2, ui.CHDISP})
        w->setVisible(false);
    ui.CWGraph1->setPlotVisible(names::PCH1, false);
    ui.CWGraph1->setPlotVisible(names::PCH2, false);
    ui.LED1->setValue(false);
    ui.LED2->setValue(false);
}

// Yes selects combo index 9. Either answer then sends index + 1 to the serial control, so Yes
// gives port 9 + 1 = 10 and No re-sends the current choice.
void DefaultSettings::askComPort()
{
    const MsgResult answer = dialogs_.MsgBox(
        QStringLiteral("Do you want to revert to the default COM port settings?\r\rChoosing Yes "
                       "will change the COM port setting to port 10.\rChoosing No will keep the "
                       "current setting."),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Reset COM Port?"));
    if (answer == MsgResult::Yes)
        ui.COMCombo->setCurrentIndex(9);
    // QComboBox reports −1 when nothing is selected; in that case the port number is left
    // untouched.
    if (ui.COMCombo->currentIndex() >= 0)
        serial_.PortNumber(ui.COMCombo->currentIndex() + 1);
}

} // namespace kv

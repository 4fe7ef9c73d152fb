/*
 * Saves a displayed channel trace as a reference waveform file, loads one back into the reference
 * plot, and switches the display to the reference channel. Each save button goes through
 * saveButton, which stops a running acquisition, asks for a file name and passes it to
 * saveChannel. saveChannel builds a ReferenceWaveform from the channel state and the sample arrays
 * and writes it atomically. Loading runs from a double-click, through the open dialog and
 * ScopeState's FilePath, to LoadREFFile. LoadREFFile checks the whole file before readReference
 * writes any state, and every outcome is reported through Dialogs.
 */
#include "files/reference_waveforms.h"

#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "controls/cw_slide.h"
#include "controls/cw_timer.h"
#include "display/read_outs.h"
#include "display/trace_view.h"
#include "files/atomic_write.h"
#include "files/file_messages.h"
#include "files/reference_tip_dialog.h"
#include "files/rules/text_lines.h"
#include "panel/channels.h"
#include "platform/rules/runtime_rules.h"
#include "platform/services.h"
#include "state/channel_fields.h"
#include "state/colours.h"
#include "state/names.h"
#include "state/timebase_table.h"

#include <QFileInfo>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace kv {

// ---- Group -------------------------------------------------------------------------------------

namespace {

using names::PCH1;
using names::PCH2;
using names::PREF1;

// The open and save dialogs share this request. The filter uses the "description|pattern" form and
// offers only .rfw files.
FileDialogRequest referenceDialog(const QString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("Oscilloscope Reference Waveform (*.rfw)|*.rfw");
    request.flags = FileFlagHideReadOnly;
    return request;
}

} // namespace

ReferenceWaveforms::ReferenceWaveforms(ScopeState& state, GlobalV& global, const Controls& controls,
                                       Dialogs& dialogs, ReadOuts& readOuts, Channels& channels)
    : state_(state), global_(global), ui(controls), dialogs_(dialogs), readOuts_(readOuts),
      channels_(channels)
{
    // Both save buttons go to the same saveButton with their channel number; REF1Button has
    // separate handlers for a value change and a double-click.
    connect(ui.SaveREFCH1, &CwButton::valueChanged, this,
            [this](bool v) { SaveREFCH1_ValueChanged(v); });
    connect(ui.SaveREFCH2, &CwButton::valueChanged, this,
            [this](bool v) { SaveREFCH2_ValueChanged(v); });
    connect(ui.REF1Button, &CwButton::valueChanged, this,
            [this](bool v) { REF1Button_ValueChanged(v); });
    connect(ui.REF1Button, &CwButton::doubleClicked, this, [this] { REF1Button_DblClick(); });
}

// Channel 1 gets CH1's controls; any other number gets CH2's.
ReferenceWaveforms::ChannelControls ReferenceWaveforms::channelControls(int channel) const
{
    if (channel == 1)
        return {ui.SaveREFCH1, ui.PeriodVAL};
    return {ui.SaveREFCH2, ui.PeriodVAL2};
}

// The layout comes from the timebase knob and whether both traces are visible; only Doubled750
// marks the file as dual-channel. `existed` is taken before the overwrite question, so a declined
// overwrite or a failed write still returns true when the file was there.
bool ReferenceWaveforms::saveChannel(int channel, const QString& path)
{
    const bool both = ui.CWGraph1->plotVisible(PCH1) && ui.CWGraph1->plotVisible(PCH2);
    const ReferenceLayout layout = ChooseReferenceLayout(ui.CWKnob2->position(), both);
    ReferenceWaveform w;
    // The caption reads "Zoomed" or "Autoscale" while the view is zoomed or autoscaled; the
    // file keeps the channel's volts/div setting, which its reader measures the trace with.
    const QLabel* caption = channelControls(channel).PeriodVAL;
    const ChannelState ch = channelState(state_, channel);
    w.voltsDiv = VdivCaption(ch.VdivIndex).value_or(caption->text()).toStdString();
    w.timeDiv = ReferenceTimeDivText(ui.CWKnob2->position());
    w.verticalPosition = float(ch.FrameVPos);
    w.plotScale = ch.PlotScale;
    w.dualChannel = layout == ReferenceLayout::Doubled750;
    w.samples = ReferenceTrace(channel, layout, global_.Samples);
    // REFDualChannel is updated before the overwrite question, so it changes even if the user then
    // declines.
    state_.REFDualChannel = w.dualChannel;

    const bool existed = QFileInfo::exists(path);
    if (!ConfirmOverwrite(dialogs_, path))
        return existed;
    // FilePath records the path only after the overwrite was accepted.
    state_.FilePath = path.toStdString();
    const QString what = QStringLiteral("Oscilloscope Reference Waveform file");
    const QString title = QStringLiteral("Text Class");
    // An engaged optional means the write failed. The time stamp comes from now(), which setClock
    // can fix.
    if (const auto failure = WriteFileAtomically(path, ReferenceFileText(w, now()))) {
        ReportWriteFailure(dialogs_, what, path, *failure, title);
        return existed;
    }
    ReportFileCreated(dialogs_, what, path, title);
    return existed;
}

void ReferenceWaveforms::saveButton(int channel, bool value)
{
    // Only the switch-on edge of a button whose channel plot is visible starts a save.
    if (!value || !ui.CWGraph1->plotVisible(names::channelPlot(channel)))
        return;
    // A running acquisition timer means data is still arriving, so Run/Stop is switched off before
    // the trace is read.
    if (ui.Timer1->enabled())
        ui.CWButton1->setValue(false);
    const auto chosen = dialogs_.ShowSave(referenceDialog(
        channel == 1 ? QStringLiteral("Save CH1 Oscilloscope Reference Waveform As")
                     : QStringLiteral("Save CH2 Oscilloscope Reference Waveform As")));
    // Cancel gives no result and an empty name saves nothing; in both cases the button is still
    // reset below.
    if (chosen && !chosen->fileName.isEmpty())
        saveChannel(channel, chosen->fileName);
    // Back off, so the next press saves again.
    channelControls(channel).SaveREF->setValue(false);
}

bool ReferenceWaveforms::LoadREFFile()
{
    const QString path = QString::fromStdString(state_.FilePath);
    FileRefusal refusal;
    std::optional<TextLines> read;
    // A read that fails or exceeds MaxReferenceFileBytes fills `refusal`. A file that reads but
    // fails CheckReferenceFile overwrites it with the check's fault and drops `read`. Either way
    // the reason shown is that of the step that failed.
    if (const auto bytes = ReadWholeFile(path, MaxReferenceFileBytes, refusal)) {
        read = SplitLines(*bytes, ReferenceDataLines);
        if (const auto fault = CheckReferenceFile(*read)) {
            refusal = *fault;
            read.reset();
        }
    }
    if (read)
        readReference(read->lines);
    else
        ReportLoadRefusal(dialogs_, QStringLiteral("an oscilloscope reference waveform"), path,
                          refusal.reason, QStringLiteral("Open Oscilloscope Reference Waveform"));
    ui.REF1Button->setValue(false);
    return bool(read);
}

void ReferenceWaveforms::readReference(const std::vector<std::string>& lines)
{
    // Every value has passed CheckReferenceFile.
    ScopeState& s = state_;
    const auto line = [&lines](int number) -> const std::string& {
        return lines[std::size_t(number - 1)];
    };
    const auto value = [&](int number) { return *parseNumberText(line(number)); };
    const auto caption = [&](int number) {
        // Drops the first and last characters, so the line "5V" in quotes (4 characters) gives
        // substr(1, 2), which is 5V.
        return line(number).substr(1, line(number).size() - 2);
    };
    const std::string vref = caption(1);
    const std::string href = caption(2);
    s.VREFLabel = Variant(vref);
    s.HREFLabel = Variant(href);
    // The zero level is stored as its text, while value(3) below parses the same line for the
    // arithmetic.
    s.REFZeroLevel = Variant(line(3));
    s.REFDualChannel = *parseBooleanText(line(5));
    ui.lblVREF->setText(QString::fromStdString(vref));
    ui.lblHREF->setText(QString::fromStdString(href));
    ui.lblVREF->setVisible(true);
    ui.lblHREF->setVisible(true);
    const double zero = value(3);
    const double scale = value(4);
    QVector<double> plotted(ReferenceSampleCount);
    for (int i = 0; i < ReferenceSampleCount; ++i) {
        // Sample i sits on the line right after the header plus i, so i = 0 is the first line
        // after the header.
        const int number = ReferenceHeaderLines + 1 + i;
        s.REFSamples[std::size_t(i)] = Variant(line(number));
        const double sample = value(number);
        // Each count is (sample − zero) / scale; for example 2.5 with zero 0.5 and scale 0.5 gives
        // 4. The plot takes the raw sample.
        s.REFCounts[std::size_t(i)] = (sample - zero) / scale;
        plotted[i] = sample;
    }
    ui.CWGraph1->plotY(PREF1, plotted);
}

void ReferenceWaveforms::REF1Button_DblClick()
{
    const auto chosen =
        dialogs_.ShowOpen(referenceDialog(QStringLiteral("Open Oscilloscope Reference Waveform")));
    // Cancel or an empty name leaves FilePath and the reference as they were.
    if (!chosen || chosen->fileName.isEmpty())
        return;
    state_.FilePath = chosen->fileName.toStdString();
    LoadREFFile();
    // The readouts are refreshed after the load whether it succeeded or was refused.
    readOuts_.UpdateReadouts();
}

void ReferenceWaveforms::REF1Button_ValueChanged(bool)
{
    // CWKnob1 is disabled only when switching from another channel to the reference.
    if (global_.ActiveChannel.toNumber() != ReferenceChannel)
        ui.CWKnob1->setEnabled(false);
    ui.CHDISP->setVisible(true);
    channels_.ShowReferenceSelected();
    global_.ActiveChannel = Variant(ReferenceChannel);
    ui.LED5->setValue(true);
    if (global_.ShowRefTip) {
        // The tip window is created once, with the main window as parent. The QPointer becomes
        // null if the window is deleted, and the next press then creates a new one.
        if (!tip_)
            tip_ = new frmREFnag(global_, ui.window);
        // The Qt::Window flag makes the child a separate top-level window rather than a widget
        // drawn inside its parent.
        tip_->setWindowFlag(Qt::Window);
        tip_->show();
    }
    // Lit channel LEDs turn yellow and the reference LED turns green.
    for (CwButton* led : {ui.LED1, ui.LED2}) {
        if (led->value())
            led->setOnColor(colour::Yellow);
    }
    ui.LED5->setOnColor(colour::Green);
    ui.CWGraph1->setPlotVisible(PREF1, true);
    ui.lblVREF->setVisible(true);
    ui.lblHREF->setVisible(true);
    ui.REF1Button->setValue(false);
    ui.CWKnob2->setEnabled(false);
}

} // namespace kv

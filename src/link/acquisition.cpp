/*
 * Runs the acquisition cycle. Run/Stop enables Timer1, and each tick that no modal dialog blocks
 * runs one of three passes, chosen by the time/div knob. A pass requests a record when none is
 * awaited, then polls the serial byte count without blocking. A record is read only once it is
 * complete or has stalled, then decoded into the shared sample arrays and handed to
 * RecordReceiver. AwaitingFrame, lastWaiting_ and lastProgress_ carry a request across ticks, so a
 * pass that ends early is taken up again by the next tick; in single mode the closing steps switch
 * Run off.
 */
#include "link/acquisition.h"

#include "controls/cw_button.h"
#include "controls/cw_knob.h"
#include "controls/cw_slide.h"
#include "controls/cw_timer.h"
#include "controls/picture_box.h"
#include "controls/timer_ticks.h"
#include "link/record_receiver.h"
#include "link/rules/command_frame.h"
#include "link/rules/model_gains.h"
#include "link/rules/sample_decode.h"
#include "panel/rules/trigger_position_presets.h"
#include "platform/rules/modal_guard.h"
#include "platform/rules/runtime_rules.h"
#include "platform/rules/serial_control.h"
#include "state/channel_fields.h"
#include "state/names.h"
#include "state/timebase_table.h"

#include <QAction>
#include <QLabel>
#include <algorithm>
#include <array>
#include <cmath>

namespace kv {

namespace {

// The reply length that closingSteps leaves on the link after each pass that reaches them.
constexpr int IdleReplyLength = 501;
using names::PCH1;
using names::PCH2;

} // namespace

// Wires each control to its handler; nothing is polled until Run enables Timer1.
Acquisition::Acquisition(ScopeState& state, GlobalV& global, SerialControl& serial,
                         const Controls& controls, RecordReceiver& receiver)
    : state_(state), global_(global), serial_(serial), ui(controls), receiver_(receiver)
{
    connect(ui.CWButton1, &CwButton::valueChanged, this, &Acquisition::CWButton1_ValueChanged);
    connect(ui.CWButton4, &CwButton::valueChanged, this, &Acquisition::CWButton4_ValueChanged);
    connectTick(ui.Timer1, this, [this] { Timer1_Timer(); });
    // A serial arrival cuts short Timer1's idle rest, so bytes that come during a slow wait are
    // polled at once.
    serial_.onArrival(this, [this] { ui.Timer1->endRest(); });
    connect(ui.Label15, &PictureBox::clicked, this, &Acquisition::Label15_Click);
    connect(ui.Label16, &PictureBox::clicked, this, &Acquisition::Label16_Click);
    connect(ui.mnuASingle, &QAction::triggered, this, &Acquisition::mnuASingle_Click);
    connect(ui.mnuAContinuous, &QAction::triggered, this, &Acquisition::mnuAContinuous_Click);
    connect(ui.mnuARunStop, &QAction::triggered, this, &Acquisition::mnuARunStop_Click);
}

// ---- Run / Stop -------------------------------------------------------------------------------

void Acquisition::stopSteps()
{
    receiver_.setRunSwitch(false);
    ui.CWButton1->setValue(false);
}

void Acquisition::CWButton1_ValueChanged(bool value)
{
    // Switching off stops the timer before the stop command goes out, so no tick sends a new
    // request after it, and clearing AwaitingFrame drops any outstanding request.
    if (!value) {
        ui.Timer1->setEnabled(false);
        SendData(serial_, StopCmd);
        state_.AwaitingFrame = false;
        stopSteps();
        return;
    }
    receiver_.setRunSwitch(true);
    // Switching on clears AwaitingFrame too, so the first tick sends a fresh command frame rather
    // than polling a stale one.
    state_.AwaitingFrame = false;
    // A knob position with no sample time leaves the previous SampleTime as it was.
    if (const auto sampleTime = SampleTimeForPosition(ui.CWKnob2->position()))
        state_.SampleTime = *sampleTime;
    // The single or continuous mode is fixed from CWButton4 for this run.
    state_.ContinuousMode = !ui.CWButton4->value();
    state_.SingleShot = !state_.ContinuousMode;
    ui.Timer1->setEnabled(true);
}

void Acquisition::Timer1_Timer()
{
    // While a modal dialog is open the tick does nothing; the next free tick resumes where the
    // pass left off.
    if (ModalGuard::open())
        return;
    AcquireFrame();
}

// ---- Steps shared by the passes ---------------------------------------------------------------

void Acquisition::scaleAndGain(bool withPlotScale)
{
    const double channel = global_.ActiveChannel.toNumber();
    // Only channel 1 or 2 gets a gain; any other active channel leaves both the gain and the plot
    // scale as they were.
    if (channel != 1 && channel != 2)
        return;
    // The const view's fields can still be assigned, and the PlotScale write below goes through
    // them to the channel.
    const ChannelState state = channelState(state_, int(channel));
    const double index = state.VdivIndex.toNumber();
    const auto span = RangeSpanVolts(index);
    if (!span)
        return;
    channelShared(global_, int(channel)).Gain = *ModelGainFor(global_, index);
    // A knob without a volts value (0) would make the scale infinite: the scale then stays.
    const double voltsPerDiv = ui.CWKnob1->value();
    // Example: a 10 V span at 2 V/div gives 50 * (10 / 2) / 256, about 0.977.
    if (withPlotScale && voltsPerDiv > 0)
        state.PlotScale = 50.0 * (*span / voltsPerDiv) / 256.0;
}

Acquisition::Polled Acquisition::pollRecord(std::int16_t& bytesWaiting, std::int16_t fastMode)
{
    // A request is sent only when none is outstanding; with Run off and nothing awaited, the pass
    // is Skipped and still runs its closing steps.
    if (!state_.AwaitingFrame) {
        if (!ui.CWButton1->value())
            return {Poll::Skipped, {}};
        request(fastMode);
    }
    // The count is also kept in the caller's per-pass field.
    bytesWaiting = serial_.BytesWaiting();
    const std::int16_t waiting = bytesWaiting;
    // Only a whole record is read: its bytes are all there, so no read waits for more.
    if (waiting >= DataFrameLength)
        return received(readRecord(waiting));
    const Clock::time_point now = now_();
    // A record that stopped in the middle: read it (its length drops it) once it has stalled.
    if (waiting > 0 && waiting == lastWaiting_ && now - lastProgress_ >= linkStall_)
        return received(readRecord(waiting));
    // Fewer bytes and no stall: pollPartial tracks progress and either keeps the request
    // outstanding or drops it.
    return {pollPartial(waiting, now), {}};
}

Acquisition::Polled Acquisition::received(std::string reply)
{
    // An empty read means the port gave nothing; Run is switched off instead of polling a dead
    // link.
    if (reply.empty()) {
        ui.CWButton1->setValue(false);
        return {Poll::Ended, {}};
    }
    return {Poll::Record, std::move(reply)};
}

void Acquisition::request(std::int16_t fastMode)
{
    ScopeState& s = state_;
    ui.CWButton1->repaint();
    // A device that went away (mid-record, or between requests) closed the port: the adapter
    // may be back, so it is opened again before the request.
    if (!serial_.PortOpen())
        serial_.PortSetup();
    // Stale bytes are dropped so that the count polled afterwards measures only this request's
    // reply.
    serial_.FlushInput();
    s.FastModeBit = fastMode;
    SendCommandFrame(s, serial_, ui.CWSlide5->position());
    // The deadline follows the timebase code the frame carries, so a slow time base waits longer
    // before its request is sent again.
    replyDeadline_ = ReplyDeadlineOfCode(s.TimebaseCode);
    if (const char* caption = trigPosCaption(s.HTrigPosition.toNumber()))
        ui.labSetHTrg->setText(QString::fromLatin1(caption));
    // Progress tracking restarts at the request, so the stall and the deadline count from now, not
    // from the previous record.
    lastWaiting_ = 0;
    lastProgress_ = now_();
    receiver_.paintWhileWaiting(); // the instrument is at work: painting now delays no record
}

Acquisition::Poll Acquisition::pollPartial(std::int16_t waiting, Clock::time_point now)
{
    ScopeState& s = state_;
    // Any change in the count is progress and restarts the clock.
    if (waiting != lastWaiting_) {
        lastWaiting_ = waiting;
        lastProgress_ = now;
    } else if (now - lastProgress_ >= linkStall_) {
        // The device went away with the request outstanding: the record cannot come.
        if (!serial_.PortOpen()) {
            s.AwaitingFrame = false; // ask again on the next tick, reopening the port first
            return Poll::Ended;
        }
        // On an open port the record takes its capture time, whatever went wrong before.
        if (now - lastProgress_ >= replyDeadline_) {
            s.AwaitingFrame = false; // the request (or its reply) was lost: ask again
            return Poll::Ended;
        }
    }
    // Trace: the request goes out at t=0 and no bytes arrive. From 20 ms the timer rests 10 ms
    // between polls. At 1000 ms the stall check runs, and on an open port the request is dropped
    // only once replyDeadline_ has also passed, so the wait is the longer of the two.
    if (now - lastProgress_ >= IdleAfter)
        ui.Timer1->restFor(IdlePollMs);
    // Every path that reaches here keeps the request outstanding; the pass ends and the next tick
    // polls again.
    s.AwaitingFrame = true;
    return Poll::Ended;
}

std::string Acquisition::readRecord(int waiting)
{
    ScopeState& s = state_;
    ui.CWButton1->repaint();
    std::string reply;
    // Together the four reads take 3001 bytes.
    if (waiting >= DataFrameLength) {
        reply = serial_.ReadBytes(FirstChunk);
        for (int chunk = 0; chunk < 3; ++chunk)
            reply += serial_.ReadBytes(NextChunk);
    } else {
        reply = serial_.ReadBytes(waiting); // a partial record, in one read of what is there
    }
    s.AwaitingFrame = false;
    // A single shot stops the timer after its one record, whether that record was whole or
    // partial.
    if (s.SingleShot) {
        s.SingleShot = false;
        ui.Timer1->setEnabled(false);
    }
    // Reset so that the next request's first poll is not taken for a stall.
    lastWaiting_ = 0;
    return reply;
}

void Acquisition::closingSteps()
{
    serial_.ReplyLength(IdleReplyLength);
    receiver_.passClosed();
    // In single mode (CWButton4 on), Run goes off once a pass closes.
    if (ui.CWButton4->value())
        ui.CWButton1->setValue(false);
}

void Acquisition::copyFramePositions()
{
    // The frame keeps the vertical positions of the moment it was decoded, so later moves of the
    // position controls do not shift a record that is already decoded.
    state_.FrameVPosCH1 = state_.VPosCH1;
    state_.FrameVPosCH2 = state_.VPosCH2;
}

void Acquisition::decodeBoth(std::string_view record, SampleSpan spanCH1,
                             std::span<double> countsCH1, std::span<double> traceCH1,
                             SampleSpan spanCH2, std::span<double> countsCH2,
                             std::span<double> traceCH2)
{
    // A bad record changes nothing: the positions and both channels' arrays keep the previous
    // frame.
    if (!isGoodRecord(record))
        return;
    copyFramePositions();
    decode(record, spanCH1, 1, countsCH1, traceCH1);
    decode(record, spanCH2, 2, countsCH2, traceCH2);
}

void Acquisition::decode(std::string_view record, SampleSpan span, int channel,
                         std::span<double> counts, std::span<double> trace)
{
    decodeSpan(record, span, channelDecode(state_, global_, channel), counts, trace);
    // SampleValue takes the span's last count, so the span must hold at least one sample.
    state_.SampleValue =
        static_cast<std::int32_t>(counts[static_cast<std::size_t>(span.count) - 1]);
}

// ---- The passes -------------------------------------------------------------------------------

void Acquisition::AcquireFrame()
{
    receiver_.snapCursors(true);
    // Time/div position 1 takes the fast passes: with both traces shown the variant may be the
    // fast dual pass, otherwise the single-channel pass runs. Every other position reads a
    // two-channel record.
    if (ui.CWKnob2->position() == 1) {
        if (ChooseVariant(1, receiver_.traceShown(PCH1) && receiver_.traceShown(PCH2)) ==
            AcquireVariant::FastDual)
            ReceiveData();
        else
            AcquireFrameSingle();
        return;
    }
    serial_.ReplyLength(DataFrameLength);
    scaleAndGain(true);
    const Polled polled = pollRecord(state_.BytesWaiting2CH, 0);
    // Ended leaves any outstanding request for the next tick and skips the closing steps, so
    // single mode keeps Run on until a record is read.
    if (polled.outcome == Poll::Ended)
        return;
    if (polled.outcome == Poll::Record) {
        SampleArrays& a = global_.Samples;
        decodeBoth(polled.record, TwoChannelSpanCH1, a.CountsCH1, a.TraceCH1, TwoChannelSpanCH2,
                   a.CountsCH2, a.TraceCH2);
        receiver_.showTwoChannelRecord(a.TraceCH1, a.TraceCH2);
        state_.SampleIndexCH1 = 0;
        state_.SampleIndexCH2 = 0;
    }
    closingSteps();
}

void Acquisition::AcquireFrameSingle()
{
    ScopeState& s = state_;
    receiver_.snapCursors(false);
    serial_.ReplyLength(DataFrameLength);
    const bool shownCH1 = receiver_.traceShown(PCH1);
    const bool shownCH2 = receiver_.traceShown(PCH2);
    // The fast channel bits are worked out from the active channel and which traces are shown,
    // starting from the previous bits.
    s.FastChannelBits = FastChannelBitsFor(truncateToPosition(global_.ActiveChannel), shownCH1,
                                           shownCH2, s.FastChannelBits);
    // Gain only: this pass leaves the plot scale unchanged.
    scaleAndGain(false);
    const Polled polled = pollRecord(s.BytesWaiting1CH, 1);
    if (polled.outcome == Poll::Ended)
        return;
    if (polled.outcome == Poll::Record) {
        SampleArrays& a = global_.Samples;
        // "01" gives channel 1 and "10" channel 2; any other bits give 0, and nothing is decoded.
        const int channel = s.FastChannelBits == "01" ? 1 : s.FastChannelBits == "10" ? 2 : 0;
        if (isGoodRecord(polled.record)) {
            copyFramePositions();
            // The one channel's samples go into the CH1 arrays, whichever channel it is.
            if (channel != 0)
                decode(polled.record, FastSingleSpan, channel, a.CountsCH1, a.TraceCH1);
        }
        // Shown even when the record was bad or the channel is 0.
        receiver_.showSingleChannelRecord(channel, a.TraceCH1);
    }
    // Unlike the other passes, these steps also run on a Skipped poll.
    s.SampleIndexCH1 = 0;
    s.SampleIndexCH2 = 0;
    s.FramePlotted = true;
    closingSteps();
}

void Acquisition::ReceiveData()
{
    ScopeState& s = state_;
    receiver_.snapCursors(false);
    scaleAndGain(true);
    const Polled polled = pollRecord(s.BytesWaitingFast, 0);
    if (polled.outcome == Poll::Ended)
        return;
    if (polled.outcome == Poll::Record) {
        SampleArrays& a = global_.Samples;
        // Fast dual records go into the 750-sample arrays, not the two-channel ones.
        decodeBoth(polled.record, FastSpanCH1, a.Counts750CH1, a.Trace750CH1, FastSpanCH2,
                   a.Counts750CH2, a.Trace750CH2);
        receiver_.showFastRecord(a.Trace750CH1, a.Trace750CH2);
        s.FramePlotted = true;
        s.SampleIndexCH1 = 0;
        s.SampleIndexCH2 = 0;
    }
    closingSteps();
}

// ---- Acquisition mode -------------------------------------------------------------------------

void Acquisition::CWButton4_ValueChanged(bool value)
{
    // Every mode change makes Run a plain switch again, and the menu checks follow the button
    // whether the change came from a label, a menu item or the button itself.
    ui.CWButton1->setMechanicalAction(CwButton::ActionSwitch);
    ui.mnuAContinuous->setChecked(!value);
    ui.mnuASingle->setChecked(value);
}

void Acquisition::Label15_Click()
{
    // The mode is flipped by the Run button's current action: a plain switch selects single mode,
    // any other action selects continuous.
    if (ui.CWButton1->mechanicalAction() == CwButton::ActionSwitch) {
        ui.CWButton1->setMechanicalAction(CwButton::ActionSwitchWhenPressed);
        ui.CWButton4->setValue(true);
    } else {
        ui.CWButton1->setMechanicalAction(CwButton::ActionSwitch);
        ui.CWButton4->setValue(false);
    }
}

void Acquisition::Label16_Click()
{
    // Both labels do the same flip.
    Label15_Click();
}

void Acquisition::mnuASingle_Click()
{
    ui.CWButton4->setValue(true);
}

void Acquisition::mnuAContinuous_Click()
{
    ui.CWButton4->setValue(false);
}

void Acquisition::mnuARunStop_Click()
{
    // The menu item flips Run, which goes through CWButton1_ValueChanged like a click.
    ui.CWButton1->setValue(!ui.CWButton1->value());
}

} // namespace kv

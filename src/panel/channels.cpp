/*
 * Wires the two channel buttons, the OFF button and the Channel menu to handlers that select or
 * switch off channel 1, channel 2 or the reference trace. Selecting goes through selectChannel and
 * selectOn, which light the LED, show the trace, recolour CHDISP and the knob pointers, and store
 * the channel in the shared ActiveChannel. Switching off clears the channel's enable bits, hides
 * its trace, and hands the selection, and at CWKnob2 position 1 also the trigger, to a trace that
 * is still on. channel() gathers one channel's controls so that every path shares the same code.
 * Menu items press the matching button, so they run the same handlers.
 */
#include "panel/channels.h"

#include "controls/cw_button.h"
#include "controls/cw_color.h"
#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "controls/cw_slide.h"
#include "controls/picture_box.h"
#include "display/cursors.h"
#include "display/read_outs.h"
#include "panel/trigger_source.h"
#include "panel/volts_div.h"
#include "platform/rules/runtime_rules.h"
#include "state/channel_fields.h"
#include "state/colours.h"
#include "state/names.h"

#include <QAction>
#include <QLabel>
#include <QPalette>

namespace kv {

Channels::Channels(ScopeState& state, GlobalV& global, const Controls& controls, ReadOuts& readOuts,
                   Cursors& cursors, TriggerSource& triggerSource)
    : state_(state), global_(global), ui(controls), readOuts_(readOuts), cursors_(cursors),
      triggerSource_(triggerSource)
{
    connect(ui.CH1Button, &CwButton::valueChanged, this,
            [this](bool v) { CH1Button_ValueChanged(v); });
    connect(ui.CH2Button, &CwButton::valueChanged, this,
            [this](bool v) { CH2Button_ValueChanged(v); });
    connect(ui.CWButton8, &CwButton::valueChanged, this,
            [this](bool v) { CWButton8_ValueChanged(v); });
    connect(ui.mnuC1, &QAction::triggered, this, [this] { mnuC1_Click(); });
    connect(ui.mnuC2, &QAction::triggered, this, [this] { mnuC2_Click(); });
    connect(ui.mnuCO, &QAction::triggered, this, [this] { mnuCO_Click(); });
}

// Any number other than 1 gives channel 2's controls, so callers pass 1 or 2, and 3 - number names
// the other channel.
Channels::Channel Channels::channel(int number) const
{
    if (number == 1)
        return {1,           ui.CH1Button, ui.LED1,       ui.CWButton22,         ui.PeriodVAL,
                names::PCH1, colour::Blue, colour::White, QStringLiteral("CH1"), ui.mnuC1};
    return {2,           ui.CH2Button, ui.LED2,       ui.CWButton25,         ui.PeriodVAL2,
            names::PCH2, colour::Red,  colour::Black, QStringLiteral("CH2"), ui.mnuC2};
}

// ---- Selecting a channel -------------------------------------------------------------------

void Channels::selectChannel(int number, bool value)
{
    const Channel ch = channel(number);
    // Enables again the knob that handOverSelection disables while the reference is selected.
    ui.CWKnob2->setEnabled(true);
    // The handler runs on both press and release. Only the press selects the channel, but the
    // readouts and the Zoomed and Autoscale captions are refreshed on both passes.
    if (value)
        selectOn(ch, channel(3 - number));
    readOuts_.UpdateForTimebase();
    if (state_.IsZoomed && ui.CWGraph1->plotVisible(ch.plot))
        ch.caption->setText(QStringLiteral("Zoomed"));
    // Autoscale is checked after Zoomed, so its caption wins when both apply to a visible trace.
    if (ui.Autoscale->value()) {
        ui.CWKnob1->setEnabled(false);
        if (ui.CWGraph1->plotVisible(ch.plot))
            ch.caption->setText(QStringLiteral("Autoscale"));
        markAutoscale();
    }
    // A momentary push button: releasing it runs this handler once more with the value off.
    ch.button->setValue(false);
}

void Channels::selectOn(const Channel& ch, const Channel& other)
{
    ScopeState& s = state_;
    const int active = truncateToPosition(global_.ActiveChannel);
    // Above 4 the selection is not a channel, so the other channel's LED and the reference LED,
    // where lit, take the not-selected colour.
    if (active > 4) {
        if (other.led->value())
            other.led->setOnColor(LedOnNotSelected);
        if (ui.LED5->value())
            ui.LED5->setOnColor(LedOnNotSelected);
    }
    ui.CHDISP->setVisible(true);
    ch.indicator->setVisible(true);
    ch.indicator->setOffColor(ch.color);
    ch.caption->setVisible(true);
    ui.CWKnob1->setEnabled(true);
    // "0001" marks the channel as on. finishSwitchOff compares both channels with "0000" to find
    // out whether any channel is left.
    channelState(s, ch.number).EnableBits = "0001";
    if (active == other.number)
        other.led->setOnColor(LedOnNotSelected);
    ch.led->setOnColor(LedSelected);
    ch.led->setValue(true);
    ui.CWGraph1->setPlotVisible(ch.plot, true);
    // Both channels' position pointers are shown and the reference pointer is hidden, whichever
    // channel was pressed.
    ui.CWSlide4->setPointerVisible(ui.CWSlide4->pointerIndex(names::VCH1), true);
    ui.CWSlide4->setPointerVisible(ui.CWSlide4->pointerIndex(names::VCH2), true);
    ui.CWSlide4->setPointerVisible(ui.CWSlide4->pointerIndex(names::VREF1), false);
    ShowSelected(ch.number);
    global_.ActiveChannel = Variant(ch.number);
    ch.menu->setChecked(true);
    cursors_.Cursor();
    // The knob must show this channel's stored position before updatePlotScale reads the knob
    // back.
    ui.CWKnob1->setPosition(truncateToPosition(channelState(s, ch.number).VdivIndex));
    updatePlotScale(ch);
}

void Channels::updatePlotScale(const Channel& ch)
{
    const ChannelState state = channelState(state_, ch.number);
    // The scale is written only when both the stored position and the knob's position map to a
    // volts/div setting. It combines the full scale of the first with the volts per division of
    // the second.
    const auto setting = voltsDivSetting(truncateToPosition(state.VdivIndex));
    // The knob's value: the volts per division of the position it now shows.
    const auto knob = voltsDivSetting(ui.CWKnob1->position());
    if (setting && knob)
        state.PlotScale = plotScale(setting->fullScale, knob->voltsPerDiv);
}

void Channels::markAutoscale()
{
    // Each lit channel gets the caption, not only the selected one.
    if (ui.LED1->value())
        ui.PeriodVAL->setText(QStringLiteral("Autoscale"));
    if (ui.LED2->value())
        ui.PeriodVAL2->setText(QStringLiteral("Autoscale"));
}

// ---- Switching off -----------------------------------------------------------------------------

void Channels::CWButton8_ValueChanged(bool value)
{
    // Only the press switches anything off, and what it switches off is chosen by the current
    // selection. finishSwitchOff also runs on release, so the all-off state and the captions are
    // applied again.
    if (value) {
        switch (truncateToPosition(global_.ActiveChannel)) {
        case 1:
            switchOffChannel1();
            break;
        case 2:
            switchOffChannel2();
            break;
        case ReferenceChannel:
            switchOffReference();
            break;
        default:
            break;
        }
    }
    finishSwitchOff();
}

void Channels::switchOffChannel1()
{
    state_.CH1EnableBits = "0000";
    ui.LED1->setValue(false);
    // The remaining channel's colours go onto CHDISP and the knobs first. handOverSelection then
    // repaints CHDISP if the selection moves somewhere else, such as to the reference.
    showSelectedKeepingOther(channel(2));
    ui.mnuC1->setChecked(false);
    handOverSelection(1);
    ui.CWGraph1->setPlotVisible(names::PCH1, false);
    ui.CWKnob1->setPosition(truncateToPosition(state_.VdivIndexCH2));
    // At CWKnob2 position 1 only the shown channel is captured, so the trigger source moves to
    // channel 2.
    if (ui.CWKnob2->position() == 1)
        handOverTrigger(2);
    ui.CWButton22->setVisible(false);
    ui.PeriodVAL->setVisible(false);
}

void Channels::switchOffChannel2()
{
    state_.CH2EnableBits = "0000";
    ui.LED2->setValue(false);
    showSelectedKeepingOther(channel(1));
    handOverSelection(2);
    ui.mnuC2->setChecked(false);
    ui.CWGraph1->setPlotVisible(names::PCH2, false);
    if (ui.CWKnob2->position() == 1)
        handOverTrigger(1);
    ui.CWButton25->setVisible(false);
    ui.PeriodVAL2->setVisible(false);
    ui.CWKnob1->setPosition(truncateToPosition(state_.VdivIndexCH1));
}

void Channels::switchOffReference()
{
    // The knob is enabled again because handOverSelection disables it while the reference is
    // selected.
    ui.CWKnob1->setEnabled(true);
    ui.LED5->setValue(false);
    handOverSelection(ReferenceChannel);
    ui.CWGraph1->setPlotVisible(names::PREF1, false);
    ui.lblVREF->setVisible(false);
    ui.lblHREF->setVisible(false);
}

void Channels::handOverSelection(int switchedOff)
{
    // nextSelection chooses among the traces still lit. If it gives back the trace just switched
    // off, nothing changes and ActiveChannel keeps its old value.
    const int next =
        nextSelection(switchedOff, ui.LED1->value(), ui.LED2->value(), ui.LED5->value());
    if (next == switchedOff)
        return;
    global_.ActiveChannel = Variant(next);
    // The indicator names the trace that is now selected.
    if (next == ReferenceChannel) {
        ui.CWKnob2->setEnabled(false);
        ui.CWKnob1->setEnabled(false);
        ui.LED5->setOnColor(LedSelected);
        ShowReferenceSelected();
    } else {
        ui.CWKnob2->setEnabled(true);
        channel(next).led->setOnColor(LedSelected);
        setChdisp(channel(next));
    }
}

void Channels::ShowSelected(int number)
{
    showSelectedKeepingOther(channel(number));
    // The other channel's trace is thinned to 1 pixel, so only the selected trace is drawn 2
    // pixels wide.
    ui.CWGraph1->setPlotLineWidth(channel(3 - number).plot, 1);
}

void Channels::showSelectedKeepingOther(const Channel& ch)
{
    setChdisp(ch);
    ui.CWKnob1->setPointerColor(1, ch.color);
    ui.CWKnob2->setPointerColor(1, ch.color);
    ui.CWGraph1->setPlotLineWidth(ch.plot, 2);
}

void Channels::setChdisp(const Channel& ch)
{
    ui.CHDISP->setOffColor(ch.color);
    ui.CHDISP->setTextColor(ch.chdispTextColor);
    ui.CHDISP->setOffText(ch.name);
}

void Channels::ShowReferenceSelected()
{
    ui.CHDISP->setOffColor(colour::MediumGreen);
    // The text takes the window palette's text colour, converted to the controls' BGR integer
    // form.
    ui.CHDISP->setTextColor(
        bgrFromColor(ui.CHDISP->window()->palette().color(QPalette::WindowText)));
    ui.CHDISP->setOffText(QStringLiteral("REF"));
}

// At 1 MS/s only the shown channel is captured: the trigger goes with it.
void Channels::handOverTrigger(int c)
{
    ScopeState& s = state_;
    const Channel ch = channel(c);
    // The source slide and the trigger indicator take the channel's name and button colours.
    // TriggerSource then applies the source and its pointer, and setTriggerChannel records the
    // channel in the state.
    ui.CWSlide5->setPosition(c);
    ui.CWButton21->setOffText(ch.name);
    ui.CWButton21->setTextColor(ch.button->textColor());
    ui.CWButton21->setOffColor(ch.button->offColor());
    triggerSource_.ApplyChannelSource(c);
    triggerSource_.ShowTriggerPointer(c);
    setTriggerChannel(s, c);
}

void Channels::finishSwitchOff()
{
    ScopeState& s = state_;
    // Only when both channels are off does the knob go to position 1, disabled, with CHDISP
    // hidden. A lit reference trace alone does not keep the knob.
    if (s.CH1EnableBits == "0000" && s.CH2EnableBits == "0000") {
        ui.CWKnob1->setEnabled(false);
        ui.CWKnob1->setPosition(1);
        ui.CHDISP->setVisible(false);
    }
    // The Zoomed and Autoscale captions replace the volts/div captions on visible traces and lock
    // the volts/div knob.
    if (s.IsZoomed) {
        ui.CWKnob1->setEnabled(false);
        if (ui.CWGraph1->plotVisible(names::PCH1))
            ui.PeriodVAL->setText(QStringLiteral("Zoomed"));
        if (ui.CWGraph1->plotVisible(names::PCH2))
            ui.PeriodVAL2->setText(QStringLiteral("Zoomed"));
    }
    if (ui.Autoscale->value()) {
        ui.CWKnob1->setEnabled(false);
        markAutoscale();
    }
}

// ---- Channel menu ------------------------------------------------------------------------------

void Channels::press(CwButton* button)
{
    // Runs the button's valueChanged handler for the press and again for the release, the same
    // pair of passes a mouse click gives.
    button->setValue(true);
    button->setValue(false);
}

void Channels::mnuC1_Click()
{
    press(ui.CH1Button);
}

void Channels::mnuC2_Click()
{
    press(ui.CH2Button);
}

void Channels::mnuCO_Click()
{
    press(ui.CWButton8);
}

} // namespace kv

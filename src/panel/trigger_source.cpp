/*
 * Handles the trigger source slide, the edge and mode switches and their Trigger menu items, and
 * writes the chosen source, edge and mode into the shared ScopeState bits. Menu items only set the
 * matching control, so that control's handler does the work and keeps the menu check marks in
 * step. Choosing a source goes through ApplyChannelSource or ApplyExternalSource, which Channels
 * also calls when a switch-off moves the trigger. A source change or an edge change then has
 * TriggerLevel recompute the level.
 */
#include "panel/trigger_source.h"

#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_slide.h"
#include "controls/cw_timer.h"
#include "controls/picture_box.h"
#include "panel/trigger_level.h"
#include "state/names.h"

#include <QAction>

namespace kv {

namespace {

constexpr QLatin1String TrigCursor = names::CursorT;

} // namespace

void TriggerSource::ApplyChannelSource(int channel)
{
    ScopeState& s = state_;
    // Any channel other than 1 counts as channel 2, both for the text and for the source bits.
    s.TrigSourceText = channel == 1 ? "CH1" : "CH2";
    ui.CWButton12->setEnabled(true);
    ui.CWSlide3->setVisible(true);
    ui.Label19->setEnabled(true);
    ui.Label20->setEnabled(true);
    // The edge kept in TrigSlopeSaved while the external input was the source comes back into
    // force.
    s.TrigSlopeBits = s.TrigSlopeSaved;
    s.ExtTrigBit = 0;
    s.TrigSourceBits = channel == 1 ? "00" : "01";
}

void TriggerSource::ShowTriggerPointer(int channel, TrigCursorShow cursor)
{
    ui.CWSlide3->setPointerVisible(channel, true);
    ui.CWSlide3->setPointerVisible(3 - channel, false);
    // The trigger cursor takes the source channel's trace colour as the graph currently draws it.
    ui.CWGraph1->setCursorColor(TrigCursor, ui.CWGraph1->plotColor(names::channelPlot(channel)));
    // With AsItWas the cursor's visibility is left alone. UntilTimer shows the cursor and starts
    // TriggerTimer, which hides it later.
    if (cursor == TrigCursorShow::Hidden) {
        triggerLevel_.HideTrigCursor();
    } else if (cursor == TrigCursorShow::UntilTimer) {
        ui.CWGraph1->setCursorVisible(TrigCursor, true);
        ui.TriggerTimer->setEnabled(true);
    }
}

void TriggerSource::ApplyExternalSource()
{
    ScopeState& s = state_;
    triggerLevel_.HideTrigCursor();
    s.TrigSourceText = "TTL";
    ui.CWButton12->setEnabled(false);
    ui.Label20->setEnabled(false);
    ui.CWSlide3->setVisible(false);
    // The slope bits drop to "00" while TrigSlopeSaved keeps the chosen edge for a later channel
    // source.
    s.TrigSlopeBits = "00";
    s.ExtTrigBit = 1;
    // The frame builder leaves byte 1 as it is while the source is external.
    s.HeaderBytes[1] = "0";
}

TriggerSource::TriggerSource(ScopeState& state, const Controls& controls,
                             TriggerLevel& triggerLevel)
    : state_(state), ui(controls), triggerLevel_(triggerLevel)
{
    connect(ui.CWSlide5, &CwSlide::pointerValueChanged, this,
            [this] { CWSlide5_PointerValueChanged(); });
    connect(ui.CWButton12, &CwButton::valueChanged, this,
            [this](bool v) { CWButton12_ValueChanged(v); });
    connect(ui.CWButton13, &CwButton::valueChanged, this,
            [this](bool v) { CWButton13_ValueChanged(v); });
    connect(ui.mnuTSCh1, &QAction::triggered, this, [this] { mnuTSCh1_Click(); });
    connect(ui.mnuTSCh2, &QAction::triggered, this, [this] { mnuTSCh2_Click(); });
    connect(ui.mnuTSExt, &QAction::triggered, this, [this] { mnuTSExt_Click(); });
    connect(ui.mnuTRising, &QAction::triggered, this, [this] { mnuTRising_Click(); });
    connect(ui.mnuTFalling, &QAction::triggered, this, [this] { mnuTFalling_Click(); });
    connect(ui.mnuTAuto, &QAction::triggered, this, [this] { mnuTAuto_Click(); });
    connect(ui.mnuTNormal, &QAction::triggered, this, [this] { mnuTNormal_Click(); });
}

void TriggerSource::CWSlide5_PointerValueChanged()
{
    // Any frame that was being awaited stops being awaited before the source changes.
    state_.AwaitingFrame = false;
    const int position = ui.CWSlide5->position();
    // Position 1 or 2 is a channel and position 3 is the external input. Any other position
    // changes no source, but the level is still recomputed.
    if (position == 1 || position == 2)
        selectChannel(position);
    else if (position == 3)
        selectExternal();
    // The offset is recomputed before the level itself.
    triggerLevel_.TrigLevelOffset();
    triggerLevel_.TrigLevel();
}

void TriggerSource::checkSource(int position)
{
    ui.mnuTSCh1->setChecked(position == 1);
    ui.mnuTSCh2->setChecked(position == 2);
    ui.mnuTSExt->setChecked(position == 3);
}

void TriggerSource::selectChannel(int channel)
{
    ScopeState& s = state_;
    checkSource(channel);
    ApplyChannelSource(channel);
    ShowTriggerPointer(channel, TrigCursorShow::UntilTimer);
    if (channel == 2)
        s.TrigSlopeSaved = s.TrigSlopeBits;
}

void TriggerSource::selectExternal()
{
    checkSource(3);
    ApplyExternalSource();
}

void TriggerSource::CWButton12_ValueChanged(bool value)
{
    ScopeState& s = state_;
    ui.mnuTRising->setChecked(value);
    ui.mnuTFalling->setChecked(!value);
    // Rising is "11" and falling is "00" in the slope bits.
    s.TrigSlopeSaved = value ? "11" : "00";
    s.TrigEdgeText = value ? "Rising" : "Falling";
    // The external input takes no edge: an edge chosen meanwhile is kept for the channels.
    if (ui.CWSlide5->position() != 3)
        s.TrigSlopeBits = s.TrigSlopeSaved;
    triggerLevel_.TrigLevel();
}

void TriggerSource::CWButton13_ValueChanged(bool value)
{
    // Auto mode is value true with TrigModeBit "1", and normal mode is false with "0". A mode
    // change sends no level update.
    ui.mnuTNormal->setChecked(!value);
    ui.mnuTAuto->setChecked(value);
    state_.AwaitingFrame = false;
    state_.TrigModeBit = value ? "1" : "0";
}

void TriggerSource::setSourcePosition(int position)
{
    state_.AwaitingFrame = false;
    ui.CWSlide5->setPosition(position);
}

void TriggerSource::setEdge(bool rising)
{
    state_.AwaitingFrame = false;
    ui.CWButton12->setValue(rising);
}

void TriggerSource::setMode(bool autoMode)
{
    state_.AwaitingFrame = false;
    ui.CWButton13->setValue(autoMode);
}

} // namespace kv

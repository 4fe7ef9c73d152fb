/*
 * Turns the positions of graph cursors A and B into time, voltage, delta and frequency read-outs,
 * and keeps the cursors' style, snap mode, click placement and colours in step with the slides,
 * buttons and pop-up menu wired in the constructor. Cursor is the read-out path: it stores the
 * active channel's time and volt scales in the shared ScopeState, builds a CursorInput from the
 * graph and that state, passes it to ComputeCursorReadout, and writes the result to the labels and
 * back to the state. Style changes go through applyCursorStyle and setCursorModeFor, which look up
 * StyleTable, and showFrequencyByDelta reads the cursor X values that the last Cursor call left in
 * the state.
 */
#include "display/cursors.h"

#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "controls/cw_slide.h"
#include "controls/picture_box.h"
#include "display/rules/value_format.h"
#include "platform/rules/runtime_rules.h"
#include "platform/services.h"
#include "state/channel_fields.h"
#include "state/names.h"
#include "state/timebase_table.h"
#include "state/voltsdiv_range.h"
#include "state/voltsdiv_table.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <array>
#include <cmath>

namespace kv {

namespace {

using names::CursorA;
using names::CursorB;

// Reads a Variant as a double, so the channel numbers from GlobalV are compared as doubles below.
double number(const Variant& value)
{
    return value.toNumber();
}

// Cursor set-up per style: track mode, crosshair, point style, cursors visible, time labels
// shown, voltage labels shown.
struct StyleRow
{
    int trackMode;
    int crosshair;
    int point;
    bool visible;
    bool times;
    bool voltages;
};
// Indexed by style number 0 to 3: horizontal bars, vertical bars, paired cursors with point
// markers, and off. Only rows 1 and 2 combine visible cursors with time labels, and those are the
// two styles for which setCursorModeFor shows a frequency.
constexpr std::array<StyleRow, 4> StyleTable{{
    {CwGraph::TrackDragCursors, CwGraph::CrosshairHorizontal, CwGraph::PointNone, true, false,
     true},
    {CwGraph::TrackDragCursors, CwGraph::CrosshairVertical, CwGraph::PointNone, true, true, false},
    {CwGraph::TrackDragCursors, CwGraph::CrosshairBoth, CwGraph::PointMarker, true, true, true},
    {CwGraph::TrackNothing, CwGraph::CrosshairBoth, CwGraph::PointNone, false, false, false},
}};

// StyleTable's index of the off row; applyCursorStyle disables the snap slide and both placement
// buttons for it.
constexpr int StyleOff = 3;
// The CWSlide7 position for cursor dragging; setCursorModeFor and the mouse-down handler change
// the track mode only at this position.
constexpr int MouseActionCursors = 3;

} // namespace

// ---- The handler group ------------------------------------------------------------------------

Cursors::Cursors(ScopeState& state, const GlobalV& global, Dialogs& dialogs,
                 const Controls& controls)
    : state_(state), global_(global), dialogs_(dialogs), ui(controls)
{
    // Every handler is connected here; mnuPOPCursor has no click signal, so opening the menu acts
    // as its click.
    connect(ui.GraphMode, &CwSlide::pointerValueChanged, this,
            &Cursors::GraphMode_PointerValueChanged);
    connect(ui.CWSlide2, &CwSlide::pointerValueChanged, this,
            &Cursors::CWSlide2_PointerValueChanged);
    connect(ui.btnAPOS, &CwButton::valueChanged, this, &Cursors::btnAPOS_ValueChanged);
    connect(ui.btnBPOS, &CwButton::valueChanged, this, &Cursors::btnBPOS_ValueChanged);
    connect(ui.CWGraph1, &CwGraph::plotAreaMouseDown, this, &Cursors::CWGraph1_PlotAreaMouseDown);
    connect(ui.CWGraph1, &CwGraph::cursorChange, this, &Cursors::CWgraph1_CursorChange);
    connect(ui.CWButton5, &CwButton::valueChanged, this, &Cursors::CWButton5_ValueChanged);
    connect(ui.CWButton6, &CwButton::valueChanged, this, &Cursors::CWButton6_ValueChanged);
    connect(ui.mnuPOPCursor, &QMenu::aboutToShow, this, &Cursors::mnuPOPCursor_Click);
    connect(ui.mnuPOPCHorizontal, &QAction::triggered, this, &Cursors::mnuPOPCHorizontal_Click);
    connect(ui.mnuPOPCVertical, &QAction::triggered, this, &Cursors::mnuPOPCVertical_Click);
    connect(ui.mnuPOPCPaired, &QAction::triggered, this, &Cursors::mnuPOPCPaired_Click);
    connect(ui.mnuPOPCoff, &QAction::triggered, this, &Cursors::mnuPOPCoff_Click);
    connect(ui.mnuPOPCSnap, &QAction::triggered, this, &Cursors::mnuPOPCSnap_Click);
    connect(ui.mnuPOPCFloat, &QAction::triggered, this, &Cursors::mnuPOPCFloat_Click);
}

// The GraphMode slide's value, rounded to the nearest whole number, serves as the StyleTable
// index; a value of 1.6 gives style 2.
int Cursors::graphModeValue() const
{
    return int(std::lround(ui.GraphMode->value()));
}

void Cursors::Cursor()
{
    // At GraphMode position 4, which the Off menu item selects, the read-outs keep their last
    // text.
    if (ui.GraphMode->position() == 4)
        return;
    // The order matters: the two take steps write the time and volt scales into the state, and
    // cursorInput reads them back from there.
    const double channel = number(global_.ActiveChannel);
    takeTimeScale(channel);
    const int band = takeVoltScale(channel);
    const CursorInput in = cursorInput(channel, band);
    const CursorReadout r = ComputeCursorReadout(in);
    showPositions(r);
    showFrequency(r, in.graphModeValue);
}

void Cursors::takeTimeScale(double channel)
{
    ScopeState& s = state_;
    // Channels 1 and 2 take their scale from the time/div knob's position and the reference takes
    // it from its HREFLabel caption. Any other channel, or a lookup that yields nothing, leaves
    // the previous time scale in the state.
    std::optional<TimeScale> time;
    if (channel == 1 || channel == 2)
        time = KnobTimeScale(ui.CWKnob2->position());
    else if (channel == ReferenceChannel)
        time = ReferenceTimeScale(s.HREFLabel.toText());
    if (time) {
        s.TimePerPointText = time->timePerPointText;
        s.TimeUnitText = time->unitText;
        s.TimeUnitFactor = time->unitFactor;
    }
}

int Cursors::takeVoltScale(double channel)
{
    ScopeState& s = state_;
    // The unit band follows the row the scale comes from: a channel's own range, the reference's
    // by its volts/div caption. The knob's index may still be the previous channel's (a channel
    // button reads the cursors before it turns the knob), and a mix reads mV as V.
    int band = truncateToPosition(s.VdivIndex);
    std::optional<int> row;
    if (channel == 1 || channel == 2)
        row = truncateToPosition(channelState(s, int(channel)).VdivIndex);
    else if (channel == ReferenceChannel)
        row = VdivIndexOfCaption(s.VREFLabel.toText());
    // The band switches to the row only when that row has a cursor volt scale. Otherwise it stays
    // the truncated global VdivIndex, and the state keeps its previous VoltsPerCount and unit
    // text.
    if (row && CursorVoltScale(*row))
        band = *row;
    if (const auto volts = row ? CursorVoltScale(*row) : std::nullopt) {
        s.VoltsPerCount = volts->voltsPerCount;
        s.VoltUnitText = volts->unitText;
    }
    return band;
}

CursorInput Cursors::cursorInput(double channel, int voltBand) const
{
    const CwGraph& g = *ui.CWGraph1;
    const ScopeState& s = state_;
    CursorInput in;
    in.ax = g.cursorX(CursorA);
    in.ay = g.cursorY(CursorA);
    in.bx = g.cursorX(CursorB);
    in.by = g.cursorY(CursorB);
    // A channel's voltages count from its vertical position.
    if (channel == 1 || channel == 2) {
        // Subtracting the channel's rounded zero-line value from CWSlide4, whose pointer index is
        // the channel number, makes a cursor on the zero line read 0. With the zero line at 12 and
        // cursor A at 40, ay becomes 28.
        const double zero = roundHalfEven(ui.CWSlide4->pointerValue(int(channel)));
        in.ay -= zero;
        in.by -= zero;
    }
    // The time origin follows the horizontal trigger position, and the scales copied after it are
    // the ones the take steps just stored.
    in.origin = TimeOrigin(truncateToPosition(s.HTrigPosition));
    in.timePerPointText = s.TimePerPointText;
    in.timeUnitText = s.TimeUnitText;
    in.timeUnitFactor = s.TimeUnitFactor;
    in.voltsPerCount = s.VoltsPerCount;
    in.voltUnitText = s.VoltUnitText;
    // The band comes from takeVoltScale and not from the state's VdivIndex, so the units follow
    // the active channel's own range.
    in.vdivIndex = voltBand;
    in.graphModeValue = graphModeValue();
    return in;
}

void Cursors::showPositions(const CursorReadout& r)
{
    // X values, X labels and the X delta are always updated. Y values and labels change only when
    // the readout has voltages, so otherwise the state and labels keep their last Y values.
    ScopeState& s = state_;
    s.CursorAX = r.CursorAX;
    ui.lblXpos->setText(QString::fromStdString(r.lblXpos));
    if (r.voltages) {
        s.CursorAY = r.CursorAY;
        ui.lblYPos->setText(QString::fromStdString(r.lblYPos));
    }
    s.CursorBX = r.CursorBX;
    ui.lblXPos2->setText(QString::fromStdString(r.lblXPos2));
    if (r.voltages) {
        s.CursorBY = r.CursorBY;
        ui.lblYpos2->setText(QString::fromStdString(r.lblYpos2));
        ui.lblYDelta->setText(QString::fromStdString(r.lblYDelta));
    }
    ui.lblXDelta->setText(QString::fromStdString(r.lblXDelta));
}

void Cursors::showFrequency(const CursorReadout& r, int graphMode)
{
    // GraphMode value 0 hides both frequency displays whatever the readout says. A readout that is
    // neither Value nor Infinite leaves both displays as they are.
    if (graphMode == 0) {
        ui.ImgINF->setVisible(false);
        ui.lblFRQMain->setVisible(false);
    } else if (r.frequency == FrequencyShow::Value) {
        // The raw text is set first and then replaced by the formatted text. When Format_Frequency
        // yields nothing, the label shows whatever FormatResult last held, which may come from
        // another read-out.
        ui.lblFRQMain->setText(QString::fromStdString(r.frequencyText));
        ui.ImgINF->setVisible(false);
        if (const auto formatted = Format_Frequency(Variant(r.frequencyText)))
            state_.FormatResult = *formatted;
        ui.lblFRQMain->setText(QString::fromStdString(state_.FormatResult.toText()));
        ui.lblFRQMain->setVisible(true);
    } else if (r.frequency == FrequencyShow::Infinite) {
        ui.ImgINF->setVisible(true);
        ui.lblFRQMain->setVisible(false);
    }
}

void Cursors::CursorMode()
{
    setCursorModeFor(graphModeValue());
}

void Cursors::setCursorModeFor(int style)
{
    // A style outside 0 to 3 does nothing, leaving the graph and labels unchanged.
    if (style < 0 || style >= int(StyleTable.size()))
        return;
    const StyleRow& row = StyleTable[style];
    CwGraph& g = *ui.CWGraph1;
    // The style decides what a drag does only in cursor mode; in zoom or pan mode (a settings
    // load switching to floating cursors runs this too) the drag stays what the slide shows.
    if (ui.CWSlide7->position() == MouseActionCursors)
        g.setTrackMode(row.trackMode);
    // Both cursors always share one crosshair, point style and visibility.
    for (QLatin1String c : {CursorA, CursorB}) {
        g.setCursorCrosshairStyle(c, row.crosshair);
        g.setCursorPointStyle(c, row.point);
        g.setCursorVisible(c, row.visible);
    }
    for (QLabel* l : {ui.lblXpos, ui.lblXPos2, ui.lblXDelta})
        l->setVisible(row.times);
    for (QLabel* l : {ui.lblYPos, ui.lblYpos2, ui.lblYDelta})
        l->setVisible(row.voltages);
    // Styles 1 and 2 are the rows with time read-outs. For them, the frequency display is decided
    // from the stored cursor positions without computing a new readout.
    if (style == 1 || style == 2) {
        showFrequencyByDelta();
    } else {
        ui.lblFRQMain->setVisible(false);
        ui.ImgINF->setVisible(false);
    }
}

void Cursors::showFrequencyByDelta()
{
    // Uses CursorAX and CursorBX as the last Cursor call stored them. Equal times mean an infinite
    // frequency, so the infinity image replaces the label.
    const bool zero = TimeDeltaIsZero(state_.CursorAX, state_.CursorBX);
    ui.lblFRQMain->setVisible(!zero);
    ui.ImgINF->setVisible(zero);
}

void Cursors::applyCursorStyle(int style)
{
    if (style < 0 || style > StyleOff)
        return;
    // At most one of the three style items ends up checked; the off item's check is not set here.
    ui.mnuPOPCHorizontal->setChecked(style == 0);
    ui.mnuPOPCVertical->setChecked(style == 1);
    ui.mnuPOPCPaired->setChecked(style == 2);
    setCursorModeFor(style);
    // Off disables the snap slide and both placement buttons. The other styles re-enable only the
    // snap slide, because GraphMode_PointerValueChanged enables the placement buttons before
    // calling here.
    if (style == StyleOff) {
        for (QWidget* w : {static_cast<QWidget*>(ui.CWSlide2), static_cast<QWidget*>(ui.btnAPOS),
                           static_cast<QWidget*>(ui.btnBPOS)})
            w->setEnabled(false);
    } else {
        ui.CWSlide2->setEnabled(true);
    }
}

void Cursors::GraphMode_PointerValueChanged(int /*pointer*/, double value)
{
    // Every style change recolours the graph's cursors from the swatch buttons, which
    // ShowColourOnButtons can change without touching the graph.
    ui.CWKnob1->setEnabled(true);
    ui.btnAPOS->setEnabled(true);
    ui.btnBPOS->setEnabled(true);
    ui.CWGraph1->setCursorColor(CursorA, ui.CWButton24->offColor());
    ui.CWGraph1->setCursorColor(CursorB, ui.CWButton23->offColor());
    applyCursorStyle(int(std::lround(value)));
}

void Cursors::CWSlide2_PointerValueChanged(int /*pointer*/, double /*value*/)
{
    CwGraph& g = *ui.CWGraph1;
    // Position 1 only switches both cursors to snapping. Position 2 saves both positions, removes
    // and re-adds the cursors, colours them from the colour buttons, sets them floating, styles
    // them, and moves them back last. Any other position does nothing.
    switch (ui.CWSlide2->position()) {
    case 1:
        ui.mnuPOPCFloat->setChecked(false);
        ui.mnuPOPCSnap->setChecked(true);
        g.setCursorSnapMode(CursorA, CwGraph::SnapToPlot);
        g.setCursorSnapMode(CursorB, CwGraph::SnapToPlot);
        break;
    case 2: {
        ui.mnuPOPCFloat->setChecked(true);
        ui.mnuPOPCSnap->setChecked(false);
        const double ax = g.cursorX(CursorA), ay = g.cursorY(CursorA);
        const double bx = g.cursorX(CursorB), by = g.cursorY(CursorB);
        g.removeCursor(CursorA);
        g.removeCursor(CursorB);
        g.addCursor(CursorA);
        g.addCursor(CursorB);
        g.setCursorColor(CursorA, ui.CWButton5->offColor());
        g.setCursorColor(CursorB, ui.CWButton6->offColor());
        g.setCursorSnapMode(CursorA, CwGraph::SnapFloating);
        g.setCursorSnapMode(CursorB, CwGraph::SnapFloating);
        // CursorMode runs after the cursors are added so the current style is applied to the new
        // ones.
        CursorMode();
        g.setCursorX(CursorA, ax);
        g.setCursorY(CursorA, ay);
        g.setCursorX(CursorB, bx);
        g.setCursorY(CursorB, by);
        break;
    }
    default:
        break;
    }
}

void Cursors::btnAPOS_ValueChanged(bool value)
{
    // Arming turns tracking off so the next click in the plot area places a cursor instead of
    // dragging one. Disarming restores the track mode of the current style. Either way the
    // read-outs are refreshed.
    if (value)
        ui.CWGraph1->setTrackMode(CwGraph::TrackNothing);
    else
        applyCursorStyle(graphModeValue());
    Cursor();
}

void Cursors::btnBPOS_ValueChanged(bool value)
{
    // Both placement buttons share one handler; which cursor moves is decided at the click by
    // reading both buttons.
    btnAPOS_ValueChanged(value);
}

void Cursors::CWGraph1_PlotAreaMouseDown(int button, int /*shift*/, double x, double y)
{
    // Captured before the buttons are cleared below, because it decides whether the style's track
    // mode must be restored.
    const bool armed = ui.btnAPOS->value() || ui.btnBPOS->value();
    if (button == 1) {
        // Only button 1 places a cursor; with both buttons armed, both cursors go to the same
        // point.
        if (ui.btnAPOS->value())
            ui.CWGraph1->moveCursor(CursorA, x, y);
        if (ui.btnBPOS->value())
            ui.CWGraph1->moveCursor(CursorB, x, y);
    }
    Cursor();
    // Each press disarms both buttons, whether or not a cursor was placed.
    ui.btnAPOS->setValue(false);
    ui.btnBPOS->setValue(false);
    // In zoom or pan mode the press must not turn the plot area over to cursor dragging.
    if (armed || ui.CWSlide7->position() == MouseActionCursors)
        applyCursorStyle(graphModeValue());
}

void Cursors::CWgraph1_CursorChange(const QString& /*name*/, double /*x*/, double /*y*/)
{
    Cursor();
}

void Cursors::SetCursorColour(QLatin1String cursor, int bgr)
{
    ui.CWGraph1->setCursorColor(cursor, bgr);
    ShowColourOnButtons(cursor, bgr);
}

void Cursors::ShowColourOnButtons(QLatin1String cursor, int bgr)
{
    // Cursor A's buttons are CWButton5, CWButton24 and btnAPOS; any other name picks cursor B's
    // three.
    const bool a = cursor == CursorA;
    for (CwButton* b : {a ? ui.CWButton5 : ui.CWButton6, a ? ui.CWButton24 : ui.CWButton23,
                        a ? ui.btnAPOS : ui.btnBPOS})
        b->setOffColor(bgr);
}

void Cursors::chooseColor(QLatin1String cursor, CwButton* colorButton)
{
    // The dialog opens on the cursor's current graph colour. A cancelled dialog leaves every
    // colour unchanged, and the button is released in both cases, so it behaves as a push button.
    if (const auto chosen = dialogs_.ShowColor(ui.CWGraph1->cursorColor(cursor)))
        SetCursorColour(cursor, *chosen);
    colorButton->setValue(false);
}

void Cursors::CWButton5_ValueChanged(bool value)
{
    // Only the press opens the dialog; a change to false, including the one chooseColor makes,
    // does nothing.
    if (value)
        chooseColor(CursorA, ui.CWButton5);
}

void Cursors::CWButton6_ValueChanged(bool value)
{
    if (value)
        chooseColor(CursorB, ui.CWButton6);
}

void Cursors::mnuPOPCursor_Click()
{
    // Opening the pop-up menu first switches the mouse action to cursors, so the style items act
    // on cursor dragging.
    ui.CWSlide7->setPosition(MouseActionCursors);
}

void Cursors::selectStyleFromMenu(int graphModePosition)
{
    // The mouse action is set before the style, so if the style change reaches setCursorModeFor,
    // the track mode is applied there.
    ui.CWSlide7->setPosition(MouseActionCursors);
    ui.GraphMode->setPosition(graphModePosition);
}

// The four style items select GraphMode positions 1 to 4, and 4 is the off position that Cursor
// skips.
void Cursors::mnuPOPCHorizontal_Click()
{
    selectStyleFromMenu(1);
}
void Cursors::mnuPOPCVertical_Click()
{
    selectStyleFromMenu(2);
}
void Cursors::mnuPOPCPaired_Click()
{
    selectStyleFromMenu(3);
}
void Cursors::mnuPOPCoff_Click()
{
    selectStyleFromMenu(4);
}
void Cursors::mnuPOPCSnap_Click()
{
    // CWSlide2_PointerValueChanged treats position 1 as snap and position 2 as float.
    ui.CWSlide2->setPosition(1);
}
void Cursors::mnuPOPCFloat_Click()
{
    ui.CWSlide2->setPosition(2);
}

} // namespace kv

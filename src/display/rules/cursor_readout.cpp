/*
 * Turns two cursor positions into read-out values and label texts: times from the trigger origin,
 * voltages in a millivolt or volt band chosen by the volts/div index, their deltas and, for
 * vertical or paired bars, the frequency of the time delta. Every shown number passes through
 * CutFive, and later steps read those cut texts back, so deltas and the zero test work on what the
 * user sees rather than on the raw products. The scale lookups above ComputeCursorReadout supply
 * the CursorInput fields it reads.
 */
#include "display/rules/cursor_readout.h"

#include "display/rules/value_format.h"
#include "platform/rules/runtime_rules.h"
#include "state/timebase_table.h"
#include "state/trigger_positions.h"
#include "state/voltsdiv_range.h"
#include "state/voltsdiv_table.h"

#include <array>
#include <cmath>

namespace kv {

namespace {

double number(const Variant& value)
{
    return value.toNumber();
}
double number(const std::string& text)
{
    return Variant(text).toNumber();
}
// Time per record point (the sample period) in the read-outs' time unit, by time/div position.
constexpr std::array<const char*, TimebasePositions> TimePerPointTexts{
    "1", "2", "4", "10", "0.02", "0.04", "0.1", "0.2", "0.4", "1", "2", "4", "10", "0.02"};

TimeScale timeScaleAt(int position)
{
    TimeScale s;
    // Indexes the table by position - 1, so the position must already lie in 1..TimebasePositions;
    // both public callers reach this only after a lookup has found the position.
    s.timePerPointText = TimePerPointTexts[std::size_t(position - 1)];
    // Positions 1..4 read in microseconds, 5..13 in milliseconds and 14 upwards in seconds;
    // unitFactor turns the unit back into seconds for the frequency.
    if (position <= 4) {
        s.unitText = TimeUnitMicro;
        s.unitFactor = 1e-6;
    } else if (position <= 13) {
        s.unitText = TimeUnitMilli;
        s.unitFactor = 0.001;
    } else {
        s.unitText = TimeUnitSecond;
        s.unitFactor = 1.0;
    }
    return s;
}

} // namespace

// ---- Pure read-out rules ----------------------------------------------------------------------

std::string CutFive(double value)
{
    const std::string text = formatPattern(value, "##0.000");
    const auto point = text.find('.');
    // Keeps five characters, or the whole-number part when it is longer: "123.456" has its point
    // at 3 and keeps "123.4", while "-15600.000" has it at 6 and keeps "-15600".
    const std::size_t keep = point == std::string::npos ? 5 : std::max<std::size_t>(5, point);
    return text.substr(0, keep);
}

std::optional<TimeScale> KnobTimeScale(int position)
{
    if (!timebaseRow(position))
        return std::nullopt;
    return timeScaleAt(position);
}

std::optional<TimeScale> ReferenceTimeScale(std::string_view text)
{
    if (const auto position = timebasePositionOfRefText(text))
        return timeScaleAt(*position);
    return std::nullopt;
}

std::optional<VoltScale> CursorVoltScale(int vdivIndex)
{
    static constexpr std::array<float, 6> perUnit{1.9678f,    3.94f,    9.84f,
                                                  -0.019678f, -0.0394f, -0.0984f};
    // perUnit is indexed by vdivIndex - 1, so any index outside 1..6 is refused before the table
    // is read.
    if (vdivIndex < 1 || vdivIndex > 6)
        return std::nullopt;
    return VoltScale{
        perUnit[vdivIndex - 1],
        std::string(voltsRangeOf(vdivIndex) == VoltsRange::Low ? VoltUnitMilli : VoltUnitVolt)};
}

std::optional<int> VdivIndexOfCaption(std::string_view caption)
{
    return voltsDivPositionOfLabel(caption);
}

int TimeOrigin(int hTrigPosition)
{
    return TriggerSample(hTrigPosition);
}

bool TimeDeltaIsZero(const Variant& cursorAX, const Variant& cursorBX)
{
    // Uses the same cut as the frequency step of ComputeCursorReadout, so a delta such as 0.0004,
    // shown as "0.000", counts as zero in both.
    return number(CutFive(std::abs(number(cursorBX) - number(cursorAX)))) == 0;
}

namespace {

// Millivolt band: the reading is minus the scaled units, in V above 999 mV.
void millivoltReadout(const CursorInput& in, CursorReadout& r)
{
    // The product is cut before it is negated, so the reading keeps at most five characters:
    // 1234.56 cuts to "1234.", becomes -1234, and its label is given in V.
    const double a = -1 * number(CutFive(in.voltsPerCount * in.ay));
    const double b = -1 * number(CutFive(in.voltsPerCount * in.by));
    const auto label = [](double mv) {
        return std::abs(mv) > 999 ? doubleToText(mv / 1000).append(VoltUnitVolt)
                                  : doubleToText(mv).append(VoltUnitMilli);
    };
    r.CursorAY = a;
    r.CursorBY = b;
    r.lblYPos = label(a);
    r.lblYpos2 = label(b);
    const double d = std::abs(a - b);
    r.lblYDelta =
        d > 999 ? CutFive(d / 1000).append(VoltUnitVolt) : CutFive(d).append(VoltUnitMilli);
}

void voltReadout(const CursorInput& in, CursorReadout& r)
{
    const std::string a = CutFive(in.voltsPerCount * in.ay);
    const std::string b = CutFive(in.voltsPerCount * in.by);
    r.CursorAY = a;
    r.CursorBY = b;
    r.lblYPos = CutFive(number(a)).append(VoltUnitVolt);
    r.lblYpos2 = CutFive(number(b)).append(VoltUnitVolt);
    // The volt band keeps the sign of the product, and its delta takes its unit from the input
    // rather than a fixed text.
    r.lblYDelta = CutFive(std::abs(number(b) - number(a))) + in.voltUnitText;
}

} // namespace

CursorReadout ComputeCursorReadout(const CursorInput& in)
{
    CursorReadout r;
    const double perPoint = number(in.timePerPointText);
    // Times count from the origin record index: ax 110, origin 100 and a time per point of "0.02"
    // give 0.2, shown as "0.200".
    const std::string ax = CutFive((in.ax - in.origin) * perPoint);
    const std::string bx = CutFive((in.bx - in.origin) * perPoint);
    r.CursorAX = ax;
    r.CursorBX = bx;
    r.lblXpos = ax + in.timeUnitText;
    r.lblXPos2 = bx + in.timeUnitText;

    // Only the Low and High bands write the Y fields; for any other index, voltages stays false
    // and the caller keeps the voltage read-outs it had.
    const VoltsRange range = voltsRangeOf(in.vdivIndex);
    if (range == VoltsRange::Low) {
        r.voltages = true;
        millivoltReadout(in, r);
    } else if (range == VoltsRange::High) {
        r.voltages = true;
        voltReadout(in, r);
    }

    // The delta comes from the cut X texts, not from ax and bx, so it matches the two times shown.
    const std::string t = CutFive(std::abs(number(bx) - number(ax)));
    r.lblXDelta = t + in.timeUnitText;
    if (in.graphModeValue == 1 || in.graphModeValue == 2) {
        const double delta = number(t);
        if (delta != 0) {
            r.frequency = FrequencyShow::Value;
            // The delta is in the time unit, so unitFactor turns it into seconds: 0.2 mS gives 1 /
            // 0.0002 = 5000.
            r.frequencyText = doubleToText(1 / (delta * in.timeUnitFactor));
        } else {
            r.frequency = FrequencyShow::Infinite;
        }
    }
    return r;
}

} // namespace kv

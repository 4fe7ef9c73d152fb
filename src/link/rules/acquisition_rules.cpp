/*
 * Pure rules that turn front-panel positions into acquisition choices: the sample period of a
 * time/div position, which pass runs on a tick, the fast-mode channel bits, the converter span of
 * a volts/div position, and how long a request waits for its record. ReplyDeadlineOfCode maps a
 * five-bit timebase code back through the timebase table to a period, then goes through
 * ReplyDeadline. No state is kept; each result comes from the arguments and the shared tables.
 */
#include "link/rules/acquisition_rules.h"

#include "state/timebase_table.h"
#include "state/voltsdiv_range.h"

#include <algorithm>
#include <cmath>

namespace kv {

std::optional<float> SampleTimeForPosition(int position)
{
    // A position with no table row gives nullopt rather than a period.
    if (const auto row = timebaseRow(position))
        return row->samplePeriod;
    return std::nullopt;
}

AcquireVariant ChooseVariant(int timeDivPosition, bool bothTracesShown)
{
    // Only position 1 uses a fast pass; every other position, including ones outside the table,
    // runs TwoChannel.
    if (timeDivPosition != 1)
        return AcquireVariant::TwoChannel;
    return bothTracesShown ? AcquireVariant::FastDual : AcquireVariant::FastSingle;
}

std::string FastChannelBitsFor(int activeChannel, bool pch1Shown, bool pch2Shown,
                               const std::string& current)
{
    switch (activeChannel) {
    case 1:
        return "01";
    case 2:
        return "10";
    case 5:
        // With both traces shown PCH1 wins: (5, true, true) gives "01".
        if (pch1Shown)
            return "01";
        if (pch2Shown)
            return "10";
        return current;
    default:
        return current;
    }
}

std::chrono::milliseconds ReplyDeadline(double sampleSeconds)
{
    // Example: 2e-6 s per sample gives 1500 × 2e-6 × 1000 = 3 ms, plus the 1000 ms margin, 1003
    // ms; a negative period counts as 0, leaving only the margin.
    const double captureMs = 1500.0 * std::max(0.0, sampleSeconds) * 1000.0;
    return std::chrono::milliseconds(std::llround(captureMs)) + ReplyMargin;
}

namespace {

// The value of a five-bit timebase code ("00011" is 3); nullopt for any other text.
std::optional<int> CodeValue(std::string_view code)
{
    if (code.size() != 5)
        return std::nullopt;
    int value = 0;
    for (const char bit : code) {
        if (bit != '0' && bit != '1')
            return std::nullopt;
        value = value * 2 + (bit - '0');
    }
    return value;
}

} // namespace

std::chrono::milliseconds ReplyDeadlineOfCode(std::string_view timebaseCode)
{
    // 31 and 0 are the ends of a five-bit code, so the loop narrows them to the table's lowest and
    // highest codes; every row's code must be valid five-bit text for the dereference.
    int lowest = 31;
    int highest = 0;
    for (const TimebaseRow& row : TimebaseTable) {
        lowest = std::min(lowest, *CodeValue(row.timebaseCode));
        highest = std::max(highest, *CodeValue(row.timebaseCode));
    }
    // The instrument captures a code below the table's first at that code's rate (start-up
    // sends "00010"), and one above its last at the slowest rate.
    const int code = std::clamp(CodeValue(timebaseCode).value_or(highest), lowest, highest);
    float period = 0;
    // Rows sharing a code give their longest period, so the wait covers the slowest capture for
    // that code.
    for (const TimebaseRow& row : TimebaseTable) {
        if (*CodeValue(row.timebaseCode) == code)
            period = std::max(period, row.samplePeriod);
    }
    return ReplyDeadline(period);
}

std::optional<double> RangeSpanVolts(double vdivIndex)
{
    // Low and High are the only ranges with a span; None falls through to nullopt.
    switch (voltsRangeOf(vdivIndex)) {
    case VoltsRange::Low:
        return 4.0;
    case VoltsRange::High:
        return 20.0;
    case VoltsRange::None:
        break;
    }
    return std::nullopt;
}

} // namespace kv

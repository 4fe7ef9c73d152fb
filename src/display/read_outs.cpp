/*
 * Fills the measurement read-outs (minimum, maximum, peak to peak, RMS, mean, period and
 * frequency) for the selected trace in the read-out strip and for the CH1 and CH2 panels, from the
 * sample arrays in GlobalV. UpdateForTimebase picks UpdateReadouts, UpdateReadoutsSingle or
 * Measure by the time/div position. Each of them finds the sample rate and volts per count,
 * measures the active trace, then both panels, through MeasureTrace. MeasureTrace gets sums and
 * the frequency estimate through memo_ and label texts through texts_, and keeps scales and the
 * last formatted text in ScopeState.
 */
#include "display/read_outs.h"

#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "display/rules/frequency_estimate.h"
#include "display/rules/trace_statistics.h"
#include "display/rules/value_format.h"
#include "platform/rules/runtime_rules.h"
#include "platform/services.h"
#include "state/channel_fields.h"
#include "state/names.h"
#include "state/timebase_table.h"
#include "state/voltsdiv_range.h"
#include "state/voltsdiv_table.h"

#include <QLabel>
#include <array>
#include <cmath>

namespace kv {

namespace {

// Text of every label in a panel whose trace is hidden.
const QString Hidden = QStringLiteral("-");

// A reference saved from the two-channel view at 50 us/div has its own period operation.
ReadOuts::PeriodOperation referencePeriod(bool dualChannel)
{
    // Only the period's formatting differs; the frequency label is formatted the same way in both
    // cases.
    return dualChannel ? ReadOuts::PeriodOperation::Format_Time2CH
                       : ReadOuts::PeriodOperation::Format_Time;
}

} // namespace

ReadOuts::ReadOuts(ScopeState& state, const GlobalV& global, Dialogs& dialogs,
                   const Controls& controls)
    : state_(state), global_(global), dialogs_(dialogs), ui(controls)
{
}

ReadOuts::Labels ReadOuts::selectedLabels() const
{
    return {ui.lblMIN, ui.lblMAX, ui.lblP2P, ui.lblRMS, ui.lblMnn, ui.lblPrd, ui.lblFrq, false};
}

ReadOuts::Labels ReadOuts::channelLabels(int channel) const
{
    if (channel == 1)
        return {ui.Min1, ui.Max1, ui.P2P1, ui.RMS1, ui.Mean1, ui.Prd1, ui.Frq1, false};
    // Any channel other than 1 gets the CH2 panel, the only group with mean2Rule set.
    return {ui.Min2, ui.Max2, ui.P2P2, ui.RMS2, ui.Mean2, ui.Prd2, ui.Frq2, true};
}

bool ReadOuts::traceShown(QLatin1String plot) const
{
    return ui.CWGraph1->plotVisible(plot);
}

bool ReadOuts::bothTracesShown() const
{
    return traceShown(names::PCH1) && traceShown(names::PCH2);
}

void ReadOuts::UpdateForTimebase()
{
    const int t = ui.CWKnob2->position();
    // Position 1 has two records: with both traces shown, Measure uses the 750-point arrays;
    // otherwise UpdateReadoutsSingle uses the CH1 arrays. Positions below 1 or above
    // TimebasePositions leave every label as it is.
    if (t == 1) {
        if (bothTracesShown())
            Measure();
        else
            UpdateReadoutsSingle();
    } else if (t >= 2 && t <= TimebasePositions) {
        UpdateReadouts();
    }
}

int ReadOuts::activeChannel() const
{
    const double channel = global_.ActiveChannel.toNumber();
    // Any other value, including a fractional one, maps to 0, which the measurement switches skip.
    return channel == 1 || channel == 2 || channel == ReferenceChannel ? static_cast<int>(channel)
                                                                       : 0;
}

void ReadOuts::timeValAndRate(int& r)
{
    const auto entry = SampleRateForPosition(ui.CWKnob2->position(), bothTracesShown());
    // With no table entry for the position, both TimeVal and r stay unchanged, so callers seed r
    // first.
    if (!entry)
        return;
    ui.TimeVal->setText(QString::fromStdString(entry->caption));
    r = entry->rate;
}

void ReadOuts::takeMeasVoltsPerCount(const Variant& vdivIndex)
{
    if (const auto k = MeasVoltsPerCountFor(vdivIndex))
        state_.MeasVoltsPerCount = *k;
}

void ReadOuts::setFormatted(QLabel* label, const std::optional<std::string>& text)
{
    // A value the formatter has no row for leaves FormatResult, and so the label shows the text
    // of the previous formatting.
    if (text)
        state_.FormatResult = *text;
    label->setText(QString::fromStdString(state_.FormatResult.toText()));
}

void ReadOuts::setVoltageLabel(QLabel* label, double value)
{
    setFormatted(label, texts_.text(ReadoutUnit::Voltage, value));
}

void ReadOuts::clearLabels(const Labels& l)
{
    // Sets all seven labels to "-"; mean2Rule plays no part.
    for (QLabel* label : {l.min, l.max, l.p2p, l.rms, l.mean, l.prd, l.frq})
        label->setText(Hidden);
}

void ReadOuts::MeasureFrequency(std::span<const double> counts, double dt)
{
    const FrequencyMeasurement result = memo_.frequency(counts, dt, FreqSpectrum);
    // The error is reported, but the estimate is still stored, so the period and frequency labels
    // show it.
    if (result.error != SpectrumError::None) {
        dialogs_.MsgBox(QStringLiteral("Analysis Error: ") +
                        QString::number(static_cast<int>(result.error)));
    }
    state_.FreqEstimate = result.estimate;
}

void ReadOuts::MeasureTrace(std::span<const double> counts, float k, int r, const Labels& labels,
                            PeriodOperation period)
{
    const auto sums = memo_.sums(counts);
    // When the memo yields no sums, all seven labels keep their previous text.
    if (!sums)
        return;
    const TraceReadouts values = TraceReadoutsFrom(*sums, k);
    setVoltageLabel(labels.min, values.minimum);
    setVoltageLabel(labels.max, values.maximum);
    setVoltageLabel(labels.p2p, values.peakToPeak);
    setVoltageLabel(labels.rms, values.rms);
    // For the CH2 panel, the mean is negated and passed through Mean2Value before formatting.
    setVoltageLabel(labels.mean, labels.mean2Rule ? Mean2Value(-values.mean) : values.mean);

    // The sample interval is the reciprocal of the rate: 500000 samples per second gives 2
    // microseconds.
    MeasureFrequency(counts, 1.0 / r);
    const double estimate = state_.FreqEstimate;
    // Period and frequency come from the same estimate and differ only in the unit the text is
    // built for.
    setFormatted(labels.prd,
                 texts_.text(period == PeriodOperation::Format_Time2CH ? ReadoutUnit::Time2CH
                                                                       : ReadoutUnit::Time,
                             estimate));
    setFormatted(labels.frq, texts_.text(ReadoutUnit::Frequency, estimate));
}

void ReadOuts::measureReference(int& r, PeriodOperation period)
{
    // Each value changes only when its label yields one. r is passed back, so panel measurements
    // made after this call use the reference's rate.
    if (const auto k = RefVoltsPerCount(state_.VREFLabel))
        state_.VoltsPerCount = *k;
    if (const auto rate = RefSampleRate(state_.HREFLabel))
        r = *rate;
    MeasureTrace(state_.REFCounts, state_.VoltsPerCount, r, selectedLabels(), period);
}

void ReadOuts::panel(int channel, std::span<const double> counts, int r)
{
    const Labels labels = channelLabels(channel);
    // Overwrites MeasVoltsPerCount with the channel's own scale, so each panel is measured at its
    // own channel's volts/div.
    takeMeasVoltsPerCount(channelState(state_, channel).VdivIndex);
    if (traceShown(names::channelPlot(channel)))
        MeasureTrace(counts, state_.MeasVoltsPerCount, r, labels, PeriodOperation::Format_Time);
    else
        clearLabels(labels);
}

void ReadOuts::UpdateReadouts()
{
    const SampleArrays& s = global_.Samples;
    // The first table row's rate is kept when the knob's position has no table entry.
    int r = TimebaseTable.front().sampleRate;
    timeValAndRate(r);
    // The strip uses the global volts/div index; the panels take their own index afterwards.
    takeMeasVoltsPerCount(state_.VdivIndex);
    const float k = state_.MeasVoltsPerCount;
    switch (const int active = activeChannel()) {
    case 1:
    case 2:
        MeasureTrace(channelSamples(s, active).Counts, k, r, selectedLabels(),
                     PeriodOperation::Format_Time);
        break;
    case 5:
        measureReference(r, PeriodOperation::Format_Time);
        break;
    default:
        break;
    }
    // Both panels are filled whatever channel is active.
    panel(1, s.CountsCH1, r);
    panel(2, s.CountsCH2, r);
}

void ReadOuts::UpdateReadoutsSingle()
{
    const SampleArrays& s = global_.Samples;
    int r = TimebaseTable.front().sampleRate;
    timeValAndRate(r);
    takeMeasVoltsPerCount(state_.VdivIndex);
    // The one shown channel is in the channel 1 arrays, whichever channel it is.
    MeasureTrace(s.CountsCH1, state_.MeasVoltsPerCount, r, selectedLabels(),
                 PeriodOperation::Format_Time);
    // With the reference active, its measurement overwrites the strip labels just filled from CH1,
    // and a dual-channel reference formats its period in its own unit.
    if (activeChannel() == ReferenceChannel)
        measureReference(r, referencePeriod(state_.REFDualChannel));
    panel(1, s.CountsCH1, r);
    // Both panels read the CH1 arrays, and the panel of a hidden trace shows "-".
    panel(2, s.CountsCH1, r);
}

void ReadOuts::Measure()
{
    const SampleArrays& s = global_.Samples;
    // Called at position 1 with both traces shown, 500 kS/s per channel. Elsewhere no rate is
    // defined; the table's rate of the position stands in so the estimate stays meaningful.
    int r = TimebaseTable.front().sampleRate;
    const int position = ui.CWKnob2->position();
    // The rate is looked up as for a single trace shown. At position 1 with both traces shown, it
    // is replaced by DualFastRate.
    if (const auto entry = SampleRateForPosition(position, false))
        r = entry->rate;
    if (position == 1) {
        const bool both = bothTracesShown();
        // TimeVal changes here only at position 1.
        ui.TimeVal->setText(
            QString::fromLatin1(both ? BothShownCaption : TimebaseTable[0].rateCaption));
        if (both)
            r = DualFastRate;
    }
    takeMeasVoltsPerCount(state_.VdivIndex);
    const float k = state_.MeasVoltsPerCount;
    const auto time = PeriodOperation::Format_Time;
    switch (const int active = activeChannel()) {
    case 1:
    case 2:
        // Uses the 750-point arrays, like the panels below.
        MeasureTrace(channelSamples(s, active).Counts750, k, r, selectedLabels(), time);
        break;
    case 5:
        measureReference(r, referencePeriod(state_.REFDualChannel));
        break;
    default:
        break;
    }
    panel(1, s.Counts750CH1, r);
    panel(2, s.Counts750CH2, r);
}

} // namespace kv

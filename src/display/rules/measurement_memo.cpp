/*
 * Keeps two small round-robin caches: one of per-trace sums and frequency estimates, keyed by the
 * exact bytes of the trace's counts, and one of read-out texts, keyed by unit and the bit pattern
 * of a number. Both replace their slots in turn through next_, so the slot dropped is the one
 * filled longest ago, not the one used least recently.
 */
#include "display/rules/measurement_memo.h"

#include "display/rules/value_format.h"
#include "platform/rules/runtime_rules.h"

#include <bit>
#include <cstring>

namespace kv {

MeasurementMemo::Entry& MeasurementMemo::entryFor(std::span<const double> counts)
{
    for (Entry& e : entries_) {
        // Comparing bytes makes a trace equal only to an identical one bit for bit: NaN counts
        // still match, while 0 and -0 differ.
        if (e.counts.size() == counts.size() &&
            std::memcmp(e.counts.data(), counts.data(), counts.size_bytes()) == 0)
            return e;
    }
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e.counts.assign(counts.begin(), counts.end());
    // Both public callers refuse an empty trace before calling here, so the value_or fallback is
    // not reached through them.
    e.sums = ComputeTraceSums(counts).value_or(TraceSums{});
    e.measured = false;
    return e;
}

std::optional<TraceSums> MeasurementMemo::sums(std::span<const double> counts)
{
    if (counts.empty())
        return std::nullopt;
    return entryFor(counts).sums;
}

FrequencyMeasurement MeasurementMemo::frequency(std::span<const double> counts, double dt,
                                                Spectrum& spectrum)
{
    if (counts.empty())
        return MeasureFrequency(counts, dt, spectrum);
    Entry& e = entryFor(counts);
    // dt must match exactly; a hit also restores the stored spectrum, just as a fresh successful
    // MeasureFrequency would have left it.
    if (e.measured && e.dt == dt) {
        spectrum = e.spectrum;
        return e.frequency;
    }
    const FrequencyMeasurement result = MeasureFrequency(counts, dt, spectrum);
    // A failed request goes on from the spectrum held, which another trace may change.
    e.measured = result.error == SpectrumError::None;
    if (e.measured) {
        e.dt = dt;
        e.frequency = result;
        e.spectrum = spectrum;
    }
    return result;
}

std::optional<std::string> ReadoutText(ReadoutUnit unit, double value)
{
    switch (unit) {
    case ReadoutUnit::Voltage:
        return Format_Voltage(Variant(doubleToText(value)));
    case ReadoutUnit::Time:
        return Format_Time(value);
    case ReadoutUnit::Time2CH:
        return Format_Time2CH(value);
    case ReadoutUnit::Frequency:
        return Format_Frequency(Variant(value));
    }
    return std::nullopt;
}

const std::optional<std::string>& ReadoutTextMemo::text(ReadoutUnit unit, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (const Entry& e : entries_) {
        if (e.used && e.unit == unit && e.bits == bits)
            return e.text;
    }
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    // The reference returned points into this slot, so it stays valid only until 32 further misses
    // come round to reuse it.
    e = Entry{true, unit, bits, ReadoutText(unit, value)};
    return e.text;
}

} // namespace kv

#pragma once

// Pure rules (library kv_rules): the standard library, QtCore and FFTW only; no QObject, widget,
// control or window.

#include "display/rules/frequency_estimate.h"
#include "display/rules/trace_statistics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

// The measurements of the last few traces, given again for the same trace. The read-outs measure
// each record up to six times after it comes in (the update runs twice a record, and a channel's
// record is measured for the selected trace and for its own panel); the memo walks each record
// once and computes its spectrum once. A trace is the same when its counts are the same bit for
// bit; the results are exactly those of ComputeTraceSums and MeasureFrequency.
class MeasurementMemo
{
  public:
    // The sums of counts; nullopt for an empty trace.
    std::optional<TraceSums> sums(std::span<const double> counts);

    // MeasureFrequency of counts at dt with `spectrum` as the spectrum held. A successful
    // estimate is remembered with its spectrum: the same counts at the same dt give it again and
    // leave that spectrum in `spectrum`, as a new computation would.
    FrequencyMeasurement frequency(std::span<const double> counts, double dt, Spectrum& spectrum);

  private:
    struct Entry
    {
        std::vector<double> counts;
        TraceSums sums;
        bool measured = false; // the frequency below holds an estimate at dt
        double dt = 0.0;
        FrequencyMeasurement frequency;
        Spectrum spectrum;
    };

    // The entry of counts, made in place of the oldest when there is none.
    Entry& entryFor(std::span<const double> counts);

    std::array<Entry, 4> entries_;
    std::size_t next_ = 0; // the entry replaced next
};

// The units of the read-outs' texts.
enum class ReadoutUnit
{
    Voltage,   // Format_Voltage of the text of the number (at most 15 significant digits)
    Time,      // Format_Time of a frequency estimate
    Time2CH,   // Format_Time2CH of a frequency estimate
    Frequency, // Format_Frequency
};

// The read-out text of a number in a unit; nullopt where the formatter gives none.
std::optional<std::string> ReadoutText(ReadoutUnit unit, double value);

// ReadoutText made once for each number and unit: the read-outs show the same numbers several
// times a record. Remembers the last few dozen.
class ReadoutTextMemo
{
  public:
    const std::optional<std::string>& text(ReadoutUnit unit, double value);

  private:
    struct Entry
    {
        bool used = false;
        ReadoutUnit unit = ReadoutUnit::Voltage;
        std::uint64_t bits = 0; // of the number: -0 and 0 are different texts
        std::optional<std::string> text;
    };
    std::array<Entry, 32> entries_;
    std::size_t next_ = 0; // the entry replaced next
};

} // namespace kv

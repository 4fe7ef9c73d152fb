/*
 * Computes amplitude statistics of sample arrays. ComputeTraceSums gathers the extremes, sum and
 * sum of squares in one walk, and TraceReadoutsFrom turns them into the five voltage read-outs at
 * k volts per count. The single-purpose functions add in the same index order as the walk, so
 * results built from TraceSums equal those from Extremes, Sum, Mean and TrueRms.
 */
#include "display/rules/trace_statistics.h"

#include <cmath>
#include <numeric>

namespace kv {

namespace {

// One walk over a non-empty array: its extremes, each element also handed to `each` in index
// order. The extremes start at the first element that is not NaN; a NaN after it compares false
// both ways and so never counts.
template <class Each> ArrayExtremes walk(std::span<const double> values, Each each)
{
    std::size_t first = 0;
    // Leading NaNs still go to each, so the sums cover every element in index order even though
    // the extremes skip them.
    while (first < values.size() && std::isnan(values[first]))
        each(values[first++]);
    if (first == values.size())
        return {values[0], 0, values[0], 0};
    ArrayExtremes result{values[first], first, values[first], first};
    // The loop starts at first again; comparing that element with itself changes nothing, but this
    // is where each receives it.
    for (std::size_t i = first; i < values.size(); ++i) {
        const double v = values[i];
        // Strict comparisons keep the lowest index on ties and let no later NaN in, since any
        // comparison with NaN is false.
        if (v > result.largest) {
            result.largest = v;
            result.largestIndex = i;
        }
        if (v < result.smallest) {
            result.smallest = v;
            result.smallestIndex = i;
        }
        each(v);
    }
    return result;
}

} // namespace

std::optional<ArrayExtremes> Extremes(std::span<const double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    return walk(values, [](double) {});
}

std::optional<double> TrueRms(std::span<const double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    // Adds the squares to 0.0 in index order, the same sequence the walk uses, so this equals
    // sqrt(squares / count) from ComputeTraceSums.
    const double squares = std::inner_product(values.begin(), values.end(), values.begin(), 0.0);
    return std::sqrt(squares / static_cast<double>(values.size()));
}

std::optional<double> Mean(std::span<const double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    return Sum(values) / static_cast<double>(values.size());
}

double Sum(std::span<const double> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double Sum(std::span<const float> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0,
                           [](double sum, float v) { return sum + static_cast<double>(v); });
}

std::optional<std::span<const double>> Subset(std::span<const double> values, std::size_t first,
                                              std::size_t count)
{
    // Written as count > size - first so that first + count cannot overflow: with size 10, first 8
    // and count 3 give nullopt, while first 10 and count 0 give an empty span.
    if (first > values.size() || count > values.size() - first) {
        return std::nullopt;
    }
    return values.subspan(first, count);
}

std::optional<TraceSums> ComputeTraceSums(std::span<const double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    TraceSums sums;
    sums.count = values.size();
    sums.extremes = walk(values, [&sums](double v) {
        sums.sum += v;
        sums.squares += v * v;
    });
    return sums;
}

TraceReadouts TraceReadoutsFrom(const TraceSums& sums, float k)
{
    const double kd = static_cast<double>(k);
    // count is non-zero when the sums come from ComputeTraceSums, which refuses an empty trace;
    // sums with count 0 would give a NaN rms and mean.
    const double n = static_cast<double>(sums.count);
    TraceReadouts r;
    // The largest count gives the lowest voltage: k 0.01 with counts from -100 to 200 gives
    // minimum -2, maximum 1 and peak-to-peak |-1 - 2| = 3.
    r.minimum = -kd * sums.extremes.largest;
    r.maximum = -kd * sums.extremes.smallest;
    r.peakToPeak = std::abs(kd * sums.extremes.smallest - kd * sums.extremes.largest);
    r.rms = kd * std::sqrt(sums.squares / n);
    r.mean = -kd * (sums.sum / n);
    return r;
}

std::optional<TraceReadouts> ComputeTraceReadouts(std::span<const double> counts, float k)
{
    const auto sums = ComputeTraceSums(counts);
    if (!sums) {
        return std::nullopt;
    }
    return TraceReadoutsFrom(*sums, k);
}

} // namespace kv

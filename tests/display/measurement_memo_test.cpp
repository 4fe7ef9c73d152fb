// The read-outs measure a record once however often they show it: what the memo gives back is
// exactly what a fresh computation gives, and a changed trace is never taken for the last one.
#include "display/rules/measurement_memo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

namespace kv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> sine(std::size_t n, double cycles, double amplitude, double mean = 0.0)
{
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = std::round(
            mean + amplitude * std::sin(2 * std::numbers::pi * cycles * double(i) / double(n)));
    return v;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One walk gives what the separate operations give, to the last bit.
TEST(TraceSums, OneWalkEqualsTheSeparateStatistics)
{
    const std::vector<std::vector<double>> traces = {
        {5.0},        {3.0, -1.0, 7.0, 7.0, -1.0}, {kNaN, 1.0, 3.0, kNaN},
        {kNaN, kNaN}, sine(1500, 30, 40.3, 0.1),   sine(750, 7.5, 120, -33),
    };
    for (const auto& t : traces) {
        const auto sums = ComputeTraceSums(t);
        ASSERT_TRUE(sums);
        const auto e = *Extremes(t);
        EXPECT_TRUE(sameBits(sums->extremes.largest, e.largest));
        EXPECT_EQ(sums->extremes.largestIndex, e.largestIndex);
        EXPECT_TRUE(sameBits(sums->extremes.smallest, e.smallest));
        EXPECT_EQ(sums->extremes.smallestIndex, e.smallestIndex);
        EXPECT_TRUE(sameBits(sums->sum, Sum(t)));
        const TraceReadouts r = TraceReadoutsFrom(*sums, 0.01569f);
        EXPECT_TRUE(sameBits(r.rms, 0.01569f * *TrueRms(t)));
        EXPECT_TRUE(sameBits(r.mean, -double(0.01569f) * *Mean(t)));
    }
    EXPECT_FALSE(ComputeTraceSums({}).has_value());
}

TEST(MeasurementMemo, GivesTheFreshEstimateAndSpectrumOfEachTraceAsked)
{
    const auto a = sine(1500, 30, 50);
    const auto b = sine(1500, 12, 80, 5);
    MeasurementMemo memo;
    Spectrum held;
    // Alternating as the read-outs do: channel 1, channel 2, channel 1 again...
    for (int round = 0; round < 3; ++round) {
        for (const auto* t : {&a, &b}) {
            Spectrum fresh;
            const auto expected = MeasureFrequency(*t, 2e-5, fresh);
            const auto got = memo.frequency(*t, 2e-5, held);
            EXPECT_EQ(got.estimate, expected.estimate);
            EXPECT_EQ(held.bins, fresh.bins); // the spectrum held is that of the trace asked
            EXPECT_EQ(held.df, fresh.df);
        }
    }
    // Another sample interval is another measurement.
    Spectrum fresh;
    EXPECT_EQ(memo.frequency(a, 1e-6, held).estimate, MeasureFrequency(a, 1e-6, fresh).estimate);
}

TEST(MeasurementMemo, AChangedSampleIsANewTrace)
{
    auto t = sine(1500, 30, 50);
    MeasurementMemo memo;
    const auto before = *memo.sums(t);
    t[700] = 90.0; // a new largest count
    const auto after = *memo.sums(t);
    EXPECT_EQ(before.extremes.largest, 50.0);
    EXPECT_EQ(after.extremes.largest, 90.0);
    EXPECT_EQ(after.extremes.largestIndex, 700u);
    // -0 and 0 compare equal but are not the same counts: the memo keeps them apart.
    const std::vector<double> minusZero(4, -0.0);
    const std::vector<double> plusZero(4, 0.0);
    EXPECT_TRUE(std::signbit(memo.sums(minusZero)->extremes.largest));
    EXPECT_FALSE(std::signbit(memo.sums(plusZero)->extremes.largest));
    // More traces than the memo holds: each still measured as itself.
    for (int i = 0; i < 10; ++i) {
        const auto s = sine(1500, 3 + i, 10 + i);
        EXPECT_EQ(memo.sums(s)->extremes.largest, *std::max_element(s.begin(), s.end()));
    }
}

TEST(MeasurementMemo, AFailedRequestIsNotRememberedAndKeepsTheSpectrumHeld)
{
    const auto t = sine(1500, 30, 50);
    MeasurementMemo memo;
    Spectrum held;
    const double good = memo.frequency(t, 2e-5, held).estimate;
    const auto heldBins = held.bins;
    for (int i = 0; i < 2; ++i) {
        const auto failed = memo.frequency(t, 0.0, held);
        EXPECT_EQ(failed.error, SpectrumError::BadSampleInterval);
        EXPECT_EQ(held.bins, heldBins);
    }
    EXPECT_EQ(memo.frequency({}, 2e-5, held).error, SpectrumError::EmptyRecord);
    EXPECT_FALSE(memo.sums({}).has_value());
    EXPECT_EQ(memo.frequency(t, 2e-5, held).estimate, good);
}

TEST(ReadoutTextMemo, SameTextsAsTheFormattersForEachUnit)
{
    ReadoutTextMemo memo;
    const double numbers[] = {-0.4707, 0.6276, 1.0983, 0.0, -0.0, 1000.0, 500.0, 1e300, kNaN};
    for (int pass = 0; pass < 2; ++pass) {
        for (const double n : numbers) {
            for (const auto unit : {ReadoutUnit::Voltage, ReadoutUnit::Time, ReadoutUnit::Time2CH,
                                    ReadoutUnit::Frequency})
                EXPECT_EQ(memo.text(unit, n), ReadoutText(unit, n)) << n;
        }
    }
    EXPECT_EQ(ReadoutText(ReadoutUnit::Voltage, -0.4707), "-471mV");
    EXPECT_EQ(ReadoutText(ReadoutUnit::Time, 500.0), "2 mS");
    EXPECT_EQ(ReadoutText(ReadoutUnit::Frequency, 1000.0), "1KHz");
}

} // namespace
} // namespace kv

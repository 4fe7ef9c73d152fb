/*
 * Checks the read-out lookup tables and the ReadOuts updates of the main window. The table tests
 * call the lookup functions directly. The fixture tests load the window, set the time/div knob,
 * the shown traces, the volts/div indices and the selected channel, fill the count arrays, run
 * UpdateReadouts, UpdateReadoutsSingle, Measure or MeasureFrequency, and compare label texts. In
 * every expected figure a count becomes minus volts-per-count times the count, so the smallest
 * count gives the maximum. The parameterised suite drives the simulated instrument through one
 * acquisition tick and parses the frequency and period texts back into numbers to check them
 * within 1 %.
 */
#include "app/main_window.h"
#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "display/read_outs.h"
#include "link/acquisition.h"
#include "support/main_fixture.h"

#include <QLabel>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <ostream>
#include <span>

namespace kv {
namespace {

using test::MainFixture;

// ---- Tables ---------------------------------------------------------------------------------

TEST(SampleRateTable, CaptionsAndRatesByPosition)
{
    // One expected entry: knob position, whether both traces are shown, and the caption and rate
    // the lookup must return.
    struct Row
    {
        int position;
        bool both;
        const char* caption;
        int rate;
    };
    // The both-traces flag is set only at positions 1, 3 and 14; at position 1 the flag changes
    // the caption while the expected rate stays 1000000.
    const Row rows[] = {
        {1, false, "1M s/S", 1000000},  {1, true, "500K s/S", 1000000},
        {2, false, "500K s/S", 500000}, {3, true, "250K s/S", 250000},
        {4, false, "100K s/S", 100000}, {5, false, "50K s/S", 50000},
        {6, false, "25K s/S", 25000},   {7, false, "10K s/S", 10000},
        {8, false, "5K s/S", 5000},     {9, false, "2.5K s/S", 2500},
        {10, false, "1K s/S", 1000},    {11, false, "500 s/S", 500},
        {12, false, "250 s/S", 250},    {13, false, "100 s/S", 100},
        {14, true, "50 s/S", 50},
    };
    for (const Row& row : rows) {
        const auto entry = SampleRateForPosition(row.position, row.both);
        ASSERT_TRUE(entry) << row.position;
        EXPECT_EQ(entry->caption, row.caption) << row.position;
        EXPECT_EQ(entry->rate, row.rate) << row.position;
    }
    // Positions outside 1 to 14 give an empty result rather than a clamped entry.
    EXPECT_FALSE(SampleRateForPosition(0, false));
    EXPECT_FALSE(SampleRateForPosition(15, false));
}

// Indices 1 to 3 share the low scale and 4 to 6 the high one, about 4.9 times as many volts a
// count; 0, 7 and an empty Variant give no value. The reference lookup matches its label text
// exactly, so letter case matters.
TEST(VoltsPerCountTables, ChannelAndReference)
{
    EXPECT_EQ(MeasVoltsPerCountFor(1), 0.01569f);
    EXPECT_EQ(MeasVoltsPerCountFor(3), 0.01569f);
    EXPECT_EQ(MeasVoltsPerCountFor(4), 0.076825f);
    EXPECT_EQ(MeasVoltsPerCountFor(6), 0.076825f);
    EXPECT_FALSE(MeasVoltsPerCountFor(0));
    EXPECT_FALSE(MeasVoltsPerCountFor(7));
    EXPECT_FALSE(MeasVoltsPerCountFor(Variant()));

    EXPECT_EQ(RefVoltsPerCount("100mV"), 0.01569f);
    EXPECT_EQ(RefVoltsPerCount("500mV"), 0.01569f);
    EXPECT_EQ(RefVoltsPerCount("1V"), 0.076825f);
    EXPECT_EQ(RefVoltsPerCount("5V"), 0.076825f);
    EXPECT_FALSE(RefVoltsPerCount("1v"));
    EXPECT_FALSE(RefVoltsPerCount("Autoscale"));
    EXPECT_FALSE(RefVoltsPerCount(Variant()));
}

// Only exact texts match and lower-case units give no rate; "1mS" gives 50000, the same rate as
// knob position 5.
TEST(ReferenceRateTable, ExactTextsOnly)
{
    EXPECT_EQ(RefSampleRate("50uS"), 1000000);
    EXPECT_EQ(RefSampleRate("1mS"), 50000);
    EXPECT_EQ(RefSampleRate("20mS"), 2500);
    EXPECT_EQ(RefSampleRate("1S"), 50);
    EXPECT_FALSE(RefSampleRate("1ms"));
    EXPECT_FALSE(RefSampleRate("50us"));
    EXPECT_FALSE(RefSampleRate(""));
}

// The cases show the value is formatted to three decimals, cut to six characters and only then
// negated: 12.3456 becomes "12.346" and -12.346, while -12.3456 becomes "-12.346", then "-12.34",
// then 12.34.
TEST(Mean2Rule, ThreeDecimalsCutToSixCharactersAndNegated)
{
    EXPECT_DOUBLE_EQ(Mean2Value(0.4707), -0.471);
    EXPECT_DOUBLE_EQ(Mean2Value(-0.4707), 0.471);
    EXPECT_DOUBLE_EQ(Mean2Value(12.3456), -12.346);
    EXPECT_DOUBLE_EQ(Mean2Value(1234.5678), -1234.5); // "1234.568" cut to "1234.5"
    EXPECT_DOUBLE_EQ(Mean2Value(-12.3456), 12.34);    // "-12.346" cut to "-12.34"
    // 0.0003 formats as "0.000"; the negated zero must still be +0.0, so nothing downstream prints
    // "-0".
    const double zero = Mean2Value(0.0003);
    EXPECT_EQ(zero, 0.0);
    EXPECT_FALSE(std::signbit(zero)); // reaches the formatter as 0, not -0
}

// ---- The updates ----------------------------------------------------------------------------

class ReadOutsTest : public MainFixture
{
  protected:
    // Every test starts from knob position 2 (500K s/S), both traces shown, all volts/div indices
    // at 1 (0.01569 V a count) and channel 1 selected, then changes only what it needs.
    void SetUp() override
    {
        dialogs().answer(MsgResult::No); // the first start offers the probe calibration
        Main& w = load();
        ASSERT_NE(w.readOuts, nullptr);
        w.CWKnob2->setPosition(2);
        setShown(true, true);
        // Index 1 selects 0.01569 V a count, the factor behind every mV figure below unless a test
        // changes it.
        w.state.VdivIndex = 1;
        w.state.VdivIndexCH1 = 1;
        w.state.VdivIndexCH2 = 1;
        w.global.ActiveChannel = 1;
    }

    Main& w() { return main(); }
    ReadOuts& readOuts() { return *main().readOuts; }

    // Shows or hides the two plots by name; the panel of a hidden trace turns to dashes on the
    // next update.
    void setShown(bool ch1, bool ch2)
    {
        w().CWGraph1->setPlotVisible(QStringLiteral("PCH1"), ch1);
        w().CWGraph1->setPlotVisible(QStringLiteral("PCH2"), ch2);
    }

    // A sine of `cycles` whole periods over the array, peak `amplitude` counts, around `mean`.
    static void fillSine(std::span<double> counts, double cycles, double amplitude,
                         double mean = 0.0)
    {
        // Each sample is rounded to a whole count; with 30 cycles over 1500 samples each period is
        // 50 samples.
        for (std::size_t i = 0; i < counts.size(); ++i)
            counts[i] = std::round(mean + amplitude * std::sin(2 * std::numbers::pi * cycles *
                                                               double(i) / counts.size()));
    }

    // Largest count 30, smallest -40.
    static void fillExample(std::span<double> counts)
    {
        // The small sine's peaks of 5 counts stay inside the two spikes, so the extremes are
        // exactly 30 and -40; the array must hold more than 200 samples.
        fillSine(counts, 10, 5);
        counts[100] = 30;
        counts[200] = -40;
    }

    // Collects label texts in the given order so a whole row can be compared in one assertion.
    static std::vector<QString> texts(std::initializer_list<QLabel*> labels)
    {
        std::vector<QString> result;
        for (QLabel* label : labels)
            result.push_back(label->text());
        return result;
    }
    // Order is minimum, maximum, peak to peak, RMS, mean, period, frequency; panel1 and panel2
    // keep the same order, which dashes() relies on.
    std::vector<QString> selected()
    {
        return texts(
            {w().lblMIN, w().lblMAX, w().lblP2P, w().lblRMS, w().lblMnn, w().lblPrd, w().lblFrq});
    }
    std::vector<QString> panel1()
    {
        return texts({w().Min1, w().Max1, w().P2P1, w().RMS1, w().Mean1, w().Prd1, w().Frq1});
    }
    std::vector<QString> panel2()
    {
        return texts({w().Min2, w().Max2, w().P2P2, w().RMS2, w().Mean2, w().Prd2, w().Frq2});
    }
    static std::vector<QString> dashes() { return std::vector<QString>(7, QStringLiteral("-")); }
};

TEST_F(ReadOutsTest, LargestAndSmallestCountGiveMinimumMaximumAndPeakToPeak)
{
    // Worked: at 0.01569 V a count, the count 30 gives -0.4707 V shown as "-471mV", -40 gives
    // 0.6276 V shown as "628mV", and the 70-count span gives 1.0983 V shown as "1.1 V".
    fillExample(w().global.Samples.CountsCH1);
    readOuts().UpdateReadouts();
    EXPECT_EQ(w().lblMIN->text(), "-471mV");
    EXPECT_EQ(w().lblMAX->text(), "628mV");
    EXPECT_EQ(w().lblP2P->text(), "1.1 V");
    EXPECT_EQ(w().Min1->text(), "-471mV");
    EXPECT_EQ(w().Max1->text(), "628mV");
    EXPECT_EQ(w().P2P1->text(), "1.1 V");
    EXPECT_EQ(w().TimeVal->text(), "500K s/S");
}

TEST_F(ReadOutsTest, PeriodAndFrequencyFromTheSampleRateOfTheKnob)
{
    // 1 ms/div: 50 kS/s; 30 cycles in 1500 samples are 1 kHz.
    w().CWKnob2->setPosition(5);
    // Channel 2's 15 cycles give 500 Hz and a 2 ms period; channel 2 is measured after channel 1,
    // so its estimate is the one FreqEstimate holds.
    fillSine(w().global.Samples.CountsCH1, 30, 50);
    fillSine(w().global.Samples.CountsCH2, 15, 50);
    readOuts().UpdateReadouts();
    EXPECT_EQ(w().TimeVal->text(), "50K s/S");
    EXPECT_EQ(w().lblFrq->text(), "1KHz");
    EXPECT_EQ(w().lblPrd->text(), "1 mS");
    EXPECT_EQ(w().Frq1->text(), "1KHz");
    EXPECT_EQ(w().Frq2->text(), "500 Hz");
    EXPECT_EQ(w().Prd2->text(), "2 mS");
    // The estimate of the last trace measured stays.
    EXPECT_DOUBLE_EQ(w().state.FreqEstimate, 500.0);
}

// The read-outs run twice a record and remember what they measured: each new record, and the
// same record at another volts/div, still shows its own figures.
TEST_F(ReadOutsTest, EachRecordShowsItsOwnFiguresAfterTheLast)
{
    auto& c1 = w().global.Samples.CountsCH1;
    auto& c2 = w().global.Samples.CountsCH2;
    w().CWKnob2->setPosition(5); // 50 kS/s
    fillSine(c1, 30, 50);
    fillSine(c2, 15, 20);
    readOuts().UpdateReadouts();
    // Running the update twice on one record must leave channel 1 at 1 kHz and channel 2 at 500
    // Hz.
    readOuts().UpdateReadouts();
    EXPECT_EQ(w().lblFrq->text(), "1KHz");
    EXPECT_EQ(w().Frq2->text(), "500 Hz");
    const QString max1 = w().Max1->text();
    // The next record: channel 1 moves one sample, channel 2 changes its frequency.
    c1[700] = -60;
    fillSine(c2, 60, 20);
    readOuts().UpdateReadouts();
    EXPECT_EQ(w().lblMAX->text(), "941mV"); // -k x -60
    EXPECT_EQ(w().Max1->text(), "941mV");
    EXPECT_NE(w().Max1->text(), max1);
    EXPECT_EQ(w().Frq2->text(), "2KHz");
    EXPECT_DOUBLE_EQ(w().state.FreqEstimate, 2000.0);
    // The same record in the high range: five times the volts per count.
    w().state.VdivIndex = 4;
    w().state.VdivIndexCH1 = 4;
    readOuts().UpdateReadouts();
    EXPECT_EQ(w().lblMAX->text(), "4.61 V");
    EXPECT_EQ(w().Max1->text(), "4.61 V");
    EXPECT_EQ(w().Frq1->text(), "1KHz");
}

TEST_F(ReadOutsTest, RmsAndMeanOfTheCounts)
{
    auto& c = w().global.Samples.CountsCH1;
    // Every count is -30, so RMS and mean both equal 30 × 0.01569 = 0.4707 V.
    c.fill(-30); // 30 counts below zero: +0.4707 V
    readOuts().UpdateReadouts();
    EXPECT_EQ(w().lblRMS->text(), "471mV");
    EXPECT_EQ(w().lblMnn->text(), "471mV");
    EXPECT_EQ(w().lblFrq->text(), "0 Hz"); // a flat record has no frequency
    EXPECT_EQ(w().lblPrd->text(), "0 uS");
}

TEST_F(ReadOutsTest, HiddenTraceShowsDashesWhileTheOthersUpdate)
{
    // With channel 2 hidden, panel 2 shows dashes while panel 1 and the selected labels still
    // follow channel 1.
    setShown(true, false);
    fillExample(w().global.Samples.CountsCH1);
    readOuts().UpdateReadouts();
    EXPECT_EQ(panel2(), dashes());
    EXPECT_EQ(w().Min1->text(), "-471mV");
    EXPECT_EQ(w().lblMIN->text(), "-471mV");

    // Swapping visibility reverses it on the next update: panel 1 dashes, panel 2 figures.
    setShown(false, true);
    readOuts().UpdateReadouts();
    EXPECT_EQ(panel1(), dashes());
    EXPECT_NE(w().Min2->text(), "-");
}

TEST_F(ReadOutsTest, NoSelectedTraceKeepsTheSelectedLabels)
{
    fillExample(w().global.Samples.CountsCH1);
    readOuts().UpdateReadouts();
    const auto before = selected();
    // Selected channel 0 means no selected trace: those labels keep their texts, while the time
    // caption and panel 1 follow position 14 and the zeroed record.
    w().global.ActiveChannel = 0;
    w().global.Samples.CountsCH1.fill(0);
    w().CWKnob2->setPosition(14);
    readOuts().UpdateReadouts();
    EXPECT_EQ(selected(), before);
    EXPECT_EQ(w().TimeVal->text(), "50 s/S");
    EXPECT_EQ(w().Min1->text(), "0mV");
}

TEST_F(ReadOutsTest, EachPanelUsesItsChannelsVoltsPerCount)
{
    // Both channels carry the same counts at different scales: channel 1 at index 1 reads 40 ×
    // 0.01569 as "628mV", channel 2 at index 4 reads 40 × 0.076825 = 3.073 V as "3.07 V".
    fillExample(w().global.Samples.CountsCH1);
    fillExample(w().global.Samples.CountsCH2);
    w().state.VdivIndexCH2 = 4;
    w().global.ActiveChannel = 2;
    w().state.VdivIndex = 4;
    readOuts().UpdateReadouts();
    EXPECT_EQ(w().Max1->text(), "628mV");
    EXPECT_EQ(w().Max2->text(), "3.07 V"); // 40 x 0.076825
    EXPECT_EQ(w().lblMAX->text(), "3.07 V");
    EXPECT_FLOAT_EQ(w().state.MeasVoltsPerCount, 0.076825f); // the CH2 value is left
}

TEST_F(ReadOutsTest, ReferenceUsesItsOwnScaleAndRateForAllLabels)
{
    // Knob at 1 s/div (50 S/s), reference taken at 1 ms/div (50 kS/s).
    w().CWKnob2->setPosition(14);
    // Channel 5 selects the reference trace; its volts label "1V" gives 0.076825 V a count and its
    // time label "1mS" gives 50000 samples a second.
    w().global.ActiveChannel = 5;
    w().state.VREFLabel = "1V";
    w().state.HREFLabel = "1mS";
    fillExample(w().state.REFCounts);
    // The sine overwrites the whole reference array, so only the spike at index 7 sets the
    // extreme: 40 × 0.076825 shows as "3.07 V".
    fillSine(w().state.REFCounts, 30, 5);
    w().state.REFCounts[7] = -40;
    fillSine(w().global.Samples.CountsCH1, 30, 50);
    fillSine(w().global.Samples.CountsCH2, 30, 50);
    readOuts().UpdateReadouts();
    EXPECT_FLOAT_EQ(w().state.VoltsPerCount, 0.076825f);
    EXPECT_EQ(w().lblMAX->text(), "3.07 V");
    // 30 cycles read 1 kHz at the reference's 50 kS/s in the selected label and both panels,
    // though at the knob's 50 S/s they would read 1 Hz; only TimeVal follows the knob.
    EXPECT_EQ(w().lblFrq->text(), "1KHz");
    EXPECT_EQ(w().Frq1->text(), "1KHz");
    EXPECT_EQ(w().Frq2->text(), "1KHz");
    EXPECT_EQ(w().TimeVal->text(), "50 s/S");
}

TEST_F(ReadOutsTest, ReferenceWithAnUnknownVoltsLabelKeepsTheLastVoltsPerCount)
{
    // An unknown volts label gives no lookup value, so VoltsPerCount keeps the 0.01569 set here
    // and the -40 count reads 628mV.
    w().global.ActiveChannel = 5;
    w().state.VoltsPerCount = 0.01569f;
    w().state.VREFLabel = "Autoscale";
    w().state.HREFLabel = "1mS";
    w().state.REFCounts.fill(0);
    w().state.REFCounts[3] = -40;
    readOuts().UpdateReadouts();
    EXPECT_FLOAT_EQ(w().state.VoltsPerCount, 0.01569f);
    EXPECT_EQ(w().lblMAX->text(), "628mV");
}

TEST_F(ReadOutsTest, SingleChannelRecordFillsPanelAndSelectedLabelsFromTheChannel1Arrays)
{
    // Channel 2 alone at 50 us/div: its samples are in CountsCH1.
    w().CWKnob2->setPosition(1);
    setShown(false, true);
    w().global.ActiveChannel = 0;
    w().state.VdivIndex = 1;
    w().state.VdivIndexCH2 = 4;
    fillExample(w().global.Samples.CountsCH1);
    w().global.Samples.CountsCH2.fill(0);
    // Panel 2 scales the channel 1 array by channel 2's index 4 (3.07 V) and the selected labels
    // by VdivIndex 1 (628mV), although the selected channel is 0.
    readOuts().UpdateReadoutsSingle();
    EXPECT_EQ(w().TimeVal->text(), "1M s/S");
    EXPECT_EQ(panel1(), dashes());
    EXPECT_EQ(w().Max2->text(), "3.07 V");
    EXPECT_EQ(w().lblMAX->text(), "628mV");
}

TEST_F(ReadOutsTest, SingleChannelRecordWithDoubledReferenceUsesTheReferenceForSelectedLabels)
{
    w().CWKnob2->setPosition(1);
    setShown(true, false);
    // With the reference selected and recorded with both channels, the selected labels take its
    // "100mV" scale and "1mS" rate: the spike at index 9 reads 628mV and 30 cycles read 1 kHz
    // whatever the knob's rate.
    w().global.ActiveChannel = 5;
    w().state.REFDualChannel = true;
    w().state.VREFLabel = "100mV";
    w().state.HREFLabel = "1mS";
    fillSine(w().state.REFCounts, 30, 5);
    w().state.REFCounts[9] = -40;
    w().global.Samples.CountsCH1.fill(0);
    readOuts().UpdateReadoutsSingle();
    EXPECT_EQ(w().lblMAX->text(), "628mV");
    EXPECT_EQ(w().lblPrd->text(), "1 mS");
    EXPECT_EQ(w().lblFrq->text(), "1KHz");
}

TEST_F(ReadOutsTest, MeasureWorksOn750PointsAt500kSamplesPerSecond)
{
    // Position 1 with both traces shown gives 500K s/S for the 750-point arrays.
    w().CWKnob2->setPosition(1);
    // 15 cycles in 750 samples at 2 us: 10 kHz.
    fillSine(w().global.Samples.Counts750CH1, 15, 5);
    // 75 cycles over 750 samples is a 10-sample period, 20 us at 500K s/S, so 50 kHz.
    fillSine(w().global.Samples.Counts750CH2, 75, 50);
    w().global.Samples.Counts750CH1[10] = -40;
    readOuts().Measure();
    EXPECT_EQ(w().TimeVal->text(), "500K s/S");
    EXPECT_EQ(w().lblFrq->text(), "10KHz");
    // The spike of the small sine moves the refined estimate a little above 10 kHz.
    EXPECT_TRUE(w().lblPrd->text() == "100 uS" || w().lblPrd->text() == "99.9 uS")
        << w().lblPrd->text().toStdString();
    EXPECT_EQ(w().lblMAX->text(), "628mV");
    EXPECT_EQ(w().Frq2->text(), "50KHz");
    EXPECT_EQ(w().Prd2->text(), "20 uS");
}

TEST_F(ReadOutsTest, FailedSpectrumRequestIsReportedAndTheEstimateGoesOn)
{
    // Counts earlier dialog requests so the test can pick out the one MeasureFrequency adds.
    const std::size_t asked = dialogs().requests().size();
    dialogs().answer(MsgResult::OK);
    w().state.FreqEstimate = 123;
    // An empty sample span makes the analysis fail: the message carries error code 1 with an OK
    // button, and FreqEstimate drops from 123 to 0 rather than keeping its value.
    readOuts().MeasureFrequency({}, 1e-6);
    ASSERT_EQ(dialogs().requests().size(), asked + 1);
    EXPECT_EQ(dialogs().last().text, "Analysis Error: 1");
    EXPECT_EQ(dialogs().last().buttons, MsgButtons::OK);
    EXPECT_EQ(w().state.FreqEstimate, 0.0);
}

// ---- The read-outs of sines from the simulated instrument ------------------------------------

// The number a frequency read-out stands for: "1.23KHz", "500 Hz", "1MHz".
double hertzOf(const QString& text)
{
    // Longer suffixes come first and " Hz" keeps its space, so "KHz" and "MHz" never match it;
    // "1.23KHz" is chopped to "1.23" and gives 1230.
    const std::pair<const char*, double> units[] = {
        {"GHz", 1e9}, {"MHz", 1e6}, {"KHz", 1e3}, {" Hz", 1.0}};
    for (const auto& [unit, factor] : units)
        if (text.endsWith(QLatin1String(unit)))
            return text.chopped(int(std::strlen(unit))).toDouble() * factor;
    // A text with no known unit gives NaN, which fails any EXPECT_NEAR that uses it.
    return std::nan("");
}

// The seconds a period read-out stands for: "5.1 uS", "1.23 mS", "2  S".
double secondsOf(const QString& text)
{
    // Whole seconds carry two spaces, so "2  S" gives 2 while a one-space " S" text gives NaN.
    const std::pair<const char*, double> units[] = {{" uS", 1e-6}, {" mS", 1e-3}, {"  S", 1.0}};
    for (const auto& [unit, factor] : units)
        if (text.endsWith(QLatin1String(unit)))
            return text.chopped(int(std::strlen(unit))).toDouble() * factor;
    return std::nan("");
}

struct SineCase
{
    int timeDiv;  // CWKnob2 position
    bool both;    // both traces shown (at 50 us/div: 750 points a channel at 500 kS/s)
    double hertz; // channel 1's sine; channel 2 has 1.37 times the frequency
};

// Googletest calls this to print a failing case's parameter readably.
void PrintTo(const SineCase& c, std::ostream* os)
{
    *os << "position " << c.timeDiv << (c.both ? ", both traces, " : ", one trace, ") << c.hertz
        << " Hz";
}

class SimulatedSineReadOuts : public MainFixture, public ::testing::WithParamInterface<SineCase>
{
};

// Every sine with two periods or more in the record reads within 1 % of its frequency, in the
// frequency and the period read-outs of the selected trace and of both panels.
TEST_P(SimulatedSineReadOuts, FrequencyAndPeriodReadWithinOnePercent)
{
    // Each case loads its own window. Worked: at position 1 with one trace, 1500 samples at 1M s/S
    // span 1.5 ms, so a 1500 Hz sine gives 2.25 periods.
    const SineCase& c = GetParam();
    dialogs().answer(MsgResult::No); // the first start offers the probe calibration
    Main& w = load();
    dialogs().clear();
    instrument().setHonourChannelEnable(false);
    instrument().setSignal(1, {SimWaveform::Sine, c.hertz, 0.5, 0.1});
    instrument().setSignal(2, {SimWaveform::Sine, c.hertz * 1.37, 0.4, -0.2});
    w.global.ModelGainLo = w.global.ModelGainHi = 1.0f;
    w.global.ATTFactorCH1 = w.global.ATTFactorCH2 = 1.0f;
    w.state.CalOffsetCH1Lo = 0;
    w.state.CalOffsetCH2Lo = 0;
    w.state.VdivIndex = w.state.VdivIndexCH1 = w.state.VdivIndexCH2 = 2;
    w.global.ActiveChannel = 1;
    w.CWGraph1->setPlotVisible(QStringLiteral("PCH1"), true);
    w.CWGraph1->setPlotVisible(QStringLiteral("PCH2"), c.both);
    w.CWKnob2->setPosition(c.timeDiv);
    // Single mode with Run on: one Timer1_Timer tick takes one record, and Run switching itself
    // off shows a record was taken.
    w.CWButton4->setValue(true); // single
    w.CWButton1->setValue(true);
    w.acquisition->Timer1_Timer();
    ASSERT_FALSE(w.CWButton1->value()) << "no record";
    // The tolerance is 1 % of the expected value: for 1500 Hz, 1485 to 1515 Hz pass.
    const auto expectWithin = [](const QString& text, double value, double expected) {
        EXPECT_NEAR(value, expected, 0.01 * expected) << text.toStdString();
    };
    expectWithin(w.lblFrq->text(), hertzOf(w.lblFrq->text()), c.hertz);
    expectWithin(w.lblPrd->text(), secondsOf(w.lblPrd->text()), 1.0 / c.hertz);
    expectWithin(w.Frq1->text(), hertzOf(w.Frq1->text()), c.hertz);
    expectWithin(w.Prd1->text(), secondsOf(w.Prd1->text()), 1.0 / c.hertz);
    // Panel 2 is checked except in the one-trace cases at position 1, where its plot is hidden.
    if (c.both || c.timeDiv != 1) {
        expectWithin(w.Frq2->text(), hertzOf(w.Frq2->text()), 1.37 * c.hertz);
        expectWithin(w.Prd2->text(), secondsOf(w.Prd2->text()), 1.0 / (1.37 * c.hertz));
    }
}

// Frequencies of 2 to some 100 periods a record at each time/div: the fastest with one and
// with both traces, and then 100 us to 1 s per division. (Below 1 Hz the read-out's four
// characters, "0.13 Hz", hold only two digits.)
INSTANTIATE_TEST_SUITE_P(Sines, SimulatedSineReadOuts,
                         ::testing::Values(SineCase{1, false, 1500.0}, SineCase{1, false, 2000.0},
                                           SineCase{1, false, 37000.0}, SineCase{1, true, 1500.0},
                                           SineCase{1, true, 2000.0}, SineCase{1, true, 51000.0},
                                           SineCase{2, true, 1000.0}, SineCase{2, true, 12300.0},
                                           SineCase{4, true, 500.0}, SineCase{4, true, 2220.0},
                                           SineCase{5, true, 1000.0}, SineCase{7, true, 10.0},
                                           SineCase{7, true, 333.0}, SineCase{10, true, 2.0},
                                           SineCase{10, true, 47.0}, SineCase{14, true, 1.1},
                                           SineCase{14, true, 1.7}));

} // namespace
} // namespace kv

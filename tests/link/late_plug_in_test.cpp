// An instrument plugged in after start-up: both channels read with its gains, the one that is
// not selected included, from the first record on, and the exported file carries both signals.
#include "files/file_test_support.h"
#include "link/acquisition.h"
#include "link/identification.h"
#include "link/rules/model_gains.h"
#include "support/main_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <numeric>

namespace kv {
namespace {

using test::MainFixture;

// ---- Both channels' gains by the ranges of their own volts/div ---------------------------------

struct GainCase
{
    const char* name;
    double vdivCH1, vdivCH2;
    float gainCH1, gainCH2; // after the model's gains are taken (7 and 9: kept)
};

class TakeModelGainsTable : public ::testing::TestWithParam<GainCase>
{
};

TEST_P(TakeModelGainsTable, EachChannelByItsOwnRange)
{
    ScopeState state;
    GlobalV global;
    state.VdivIndexCH1 = GetParam().vdivCH1;
    state.VdivIndexCH2 = GetParam().vdivCH2;
    global.ModelGainLo = 1.0f;
    global.ModelGainHi = 1.0229f;
    global.GainCH1 = 7.0f;
    global.GainCH2 = 9.0f;
    TakeModelGains(state, global);
    EXPECT_FLOAT_EQ(global.GainCH1, GetParam().gainCH1);
    EXPECT_FLOAT_EQ(global.GainCH2, GetParam().gainCH2);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TakeModelGainsTable,
    ::testing::Values(GainCase{"LowAndHigh", 1, 6, 1.0f, 1.0229f},
                      GainCase{"HighAndLow", 4, 3, 1.0229f, 1.0f},
                      GainCase{"NoRangeKeepsItsGain", 0, 2, 7.0f, 1.0f},
                      GainCase{"BetweenTheRangesKeepsItsGain", 3.5, 7, 7.0f, 9.0f}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

// ---- The program started without its instrument -------------------------------------------------

class LatePlugIn : public MainFixture
{
  protected:
    void SetUp() override
    {
        // Different levels, so that each column shows whose signal it carries.
        instrument().setSignal(1, {SimWaveform::Dc, 1000.0, 0.0, 1.0});
        instrument().setSignal(2, {SimWaveform::Dc, 1000.0, 0.0, -0.5});
        instrument().setHonourChannelEnable(false);
        serial().unplug();
        Main& m = load();
        m.Options->setVisible(false);
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
        ASSERT_EQ(m.global.ModelGainLo, 0.0f); // nothing identified yet
    }

    // The link watch finds the plugged-in instrument; "Probe Setup" is answered No.
    void plugIn()
    {
        serial().plug();
        dialogs().answer(MsgResult::No);
        main().identification->CheckCOM_Timer();
        ASSERT_EQ(dialogs().last().title, "Probe Setup");
    }

    // Channel 1 at 1 V/div, then channel 2 at 200 mV/div, which stays selected.
    void bothChannelsOn()
    {
        Main& m = main();
        m.CWKnob2->setPosition(5); // 1 ms/div: both channels in every record
        QTest::mouseClick(m.CH1Button, Qt::LeftButton);
        m.CWKnob1->setPosition(4);
        QTest::mouseClick(m.CH2Button, Qt::LeftButton);
        m.CWKnob1->setPosition(2);
        ASSERT_EQ(m.global.ActiveChannel.toNumber(), 2);
    }

    void captureOneRecord()
    {
        Main& m = main();
        m.CWButton1->setValue(true);
        for (int i = 0; i < 4; ++i)
            m.acquisition->Timer1_Timer();
        QApplication::processEvents();
    }

    // The mean of each channel's column of an exported comma-delimited file, in volts.
    std::pair<double, double> csvColumnMeans(const QString& file)
    {
        dialogs().answerSave(file, 1);
        dialogs().answer(MsgResult::OK);
        main().CWButton2->setValue(true);
        const QStringList lines = QString::fromUtf8(test::fileBytes(file)).split("\r\n");
        double sum1 = 0, sum2 = 0;
        int rows = 0;
        for (int i = 1; i <= 1500 && i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(',');
            if (cells.size() != 3)
                break;
            sum1 += cells[1].toDouble();
            sum2 += cells[2].toDouble();
            ++rows;
        }
        EXPECT_EQ(rows, 1500);
        return {sum1 / std::max(rows, 1), sum2 / std::max(rows, 1)};
    }
};

TEST_F(LatePlugIn, BothExportedColumnsCarryTheirSignal)
{
    ASSERT_NO_FATAL_FAILURE(plugIn());
    EXPECT_EQ(main().global.GainCH1, 1.0f);
    EXPECT_EQ(main().global.GainCH2, 1.0f);
    ASSERT_NO_FATAL_FAILURE(bothChannelsOn());
    captureOneRecord();

    const auto [ch1, ch2] = csvColumnMeans(path("late.csv"));
    EXPECT_NEAR(ch1, 1.0, 0.1); // channel 1, not selected: not a flat line at 0
    EXPECT_NEAR(ch2, -0.5, 0.05);
}

// Channels switched on while no instrument answered, then the instrument: the unselected
// channel's trace is not flat either.
TEST_F(LatePlugIn, ChannelsOnBeforeThePlugInReadOnceItAnswers)
{
    ASSERT_NO_FATAL_FAILURE(bothChannelsOn());
    ASSERT_NO_FATAL_FAILURE(plugIn());
    captureOneRecord();
    const auto& counts = main().global.Samples.CountsCH1;
    const double mean = std::accumulate(counts.begin(), counts.end(), 0.0) / double(counts.size());
    // 1 V in the high range (20 V over 255 counts), inverted: about -13 counts.
    EXPECT_NEAR(mean, -1.0 * 255 / 20, 1.5);
    const auto [ch1, ch2] = csvColumnMeans(path("before.csv"));
    EXPECT_NEAR(ch1, 1.0, 0.1);
    EXPECT_NEAR(ch2, -0.5, 0.05);
}

} // namespace
} // namespace kv

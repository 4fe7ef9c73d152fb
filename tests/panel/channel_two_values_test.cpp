// Channel 2's own values on the front panel: each test gives the two channels different values,
// so a handler that takes channel 1's field or control for channel 2 shows.

#include "controls/cw_button.h"
#include "started_panel_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

const QString PCH1 = QStringLiteral("PCH1");
const QString PCH2 = QStringLiteral("PCH2");

class ChannelTwoValues : public StartedPanelFixture
{
  protected:
    // Both channels on from the Channel and Vertical menus: CH1 at 5 V/div, CH2 at 200 mV/div,
    // CH2 selected.
    Main& bothChannelsOn()
    {
        Main& m = main();
        m.mnuC1->trigger();
        m.mnuVCH15V->trigger();
        m.mnuC2->trigger();
        m.mnuVch2200mV->trigger();
        EXPECT_EQ(m.state.VdivIndexCH1, Variant(6));
        EXPECT_EQ(m.state.VdivIndexCH2, Variant(2));
        return m;
    }
    static void click(CwButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(ChannelTwoValues, SelectingAChannelTurnsTheKnobToThatChannelsSetting)
{
    Main& m = bothChannelsOn();
    click(m.CH1Button);
    EXPECT_EQ(m.global.ActiveChannel, Variant(1));
    EXPECT_EQ(m.CWKnob1->position(), 6);
    click(m.CH2Button);
    EXPECT_EQ(m.global.ActiveChannel, Variant(2));
    EXPECT_EQ(m.CWKnob1->position(), 2);
    // Neither channel's setting moved with the knob.
    EXPECT_EQ(m.state.VdivIndexCH1, Variant(6));
    EXPECT_EQ(m.state.VdivIndexCH2, Variant(2));
    EXPECT_EQ(m.PeriodVAL->text(), QStringLiteral("5V"));
    EXPECT_EQ(m.PeriodVAL2->text(), QStringLiteral("200mV"));
}

TEST_F(ChannelTwoValues, OffOnChannelTwoTakesItsMenuMarkAndCaptionOnly)
{
    Main& m = bothChannelsOn();
    ASSERT_TRUE(m.mnuC2->isChecked());
    ASSERT_TRUE(m.PeriodVAL2->isVisible() || !m.PeriodVAL2->isHidden());
    click(m.CWButton8);
    EXPECT_EQ(m.state.CH2EnableBits, "0000");
    EXPECT_FALSE(m.mnuC2->isChecked());
    EXPECT_TRUE(m.PeriodVAL2->isHidden());
    EXPECT_FALSE(m.CWGraph1->plotVisible(PCH2));
    // Channel 1 keeps its mark, its caption and its trace, and is selected at its own setting.
    EXPECT_TRUE(m.mnuC1->isChecked());
    EXPECT_FALSE(m.PeriodVAL->isHidden());
    EXPECT_EQ(m.PeriodVAL->text(), QStringLiteral("5V"));
    EXPECT_TRUE(m.CWGraph1->plotVisible(PCH1));
    EXPECT_EQ(m.global.ActiveChannel, Variant(1));
    EXPECT_EQ(m.CWKnob1->position(), 6);
}

} // namespace
} // namespace kv::test

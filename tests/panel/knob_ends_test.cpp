// The volts/div and time/div knobs on the window, dragged with the mouse past each end of their
// scale, through the blank sector and on over the other end's labels: each stays at the end it
// passed, so nothing the knob sets changes (range bit, trigger pointer, time base, stop byte).
#include "controls/mouse_helpers.h"
#include "front_panel_fixture.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

class KnobEnds : public FrontPanelFixture
{
  protected:
    // Pressed on the knob's pointer at its end, turned on 150 degrees past it.
    static void dragPastEnd(CwKnob* knob, bool last)
    {
        dragAlong(knob, knobDragPastEnd(knob->dialCenter(), last, 150));
    }
};

TEST_F(KnobEnds, VoltsDivStaysAtFiveVoltsAndAtOneHundredMillivolts)
{
    Main& m = main();
    ASSERT_GE(m.CWKnob1->width(), 60);
    selectChannel(2);
    m.CWKnob1->setPosition(1);
    selectChannel(1);
    m.CWKnob1->setPosition(6);
    m.CWSlide3->setPointerValue(1, 40.0);
    m.CWSlide3->setPointerValue(2, -30.0);
    const double ch1Trigger = m.CWSlide3->pointerValue(1);

    dragPastEnd(m.CWKnob1, true);
    EXPECT_EQ(m.CWKnob1->position(), 6);
    EXPECT_EQ(m.PeriodVAL->text(), "5V");
    EXPECT_EQ(m.state.VdivIndexCH1.toNumber(), 6);
    EXPECT_EQ(m.state.CH1RangeBit, "1");
    EXPECT_DOUBLE_EQ(m.CWSlide3->pointerValue(1), ch1Trigger);

    selectChannel(2);
    m.CWKnob1->setPosition(1);
    const double ch2Trigger = m.CWSlide3->pointerValue(2);
    dragPastEnd(m.CWKnob1, false);
    EXPECT_EQ(m.CWKnob1->position(), 1);
    EXPECT_EQ(m.PeriodVAL2->text(), "100mV");
    EXPECT_EQ(m.state.VdivIndexCH2.toNumber(), 1);
    EXPECT_EQ(m.state.CH2RangeBit, "0");
    EXPECT_DOUBLE_EQ(m.CWSlide3->pointerValue(2), ch2Trigger);
    // Channel 1 kept its 5 V all along.
    EXPECT_EQ(m.PeriodVAL->text(), "5V");
    EXPECT_EQ(m.state.CH1RangeBit, "1");
}

TEST_F(KnobEnds, TimeDivStaysAtOneSecondAndAtFiftyMicroseconds)
{
    Main& m = main();
    ASSERT_GE(m.CWKnob2->width(), 60);
    struct End
    {
        int position;
        bool last;
        const char* code;
        QAction* Main::*item;
    };
    for (const End& end :
         {End{14, true, "01111", &Main::mnuH1s}, End{1, false, "00011", &Main::mnuH50us}}) {
        SCOPED_TRACE(end.code);
        m.CWKnob2->setPosition(end.position);
        serial().clearWritten();
        dragPastEnd(m.CWKnob2, end.last);
        EXPECT_EQ(m.CWKnob2->position(), end.position);
        EXPECT_EQ(m.state.TimebaseCode, end.code);
        EXPECT_TRUE((m.*end.item)->isChecked());
        EXPECT_TRUE(serial().written().empty()); // no stop byte: the time base did not change
    }
}

} // namespace
} // namespace kv::test

// A zoom with both traces shown: each channel's caption says so, and the zoom out gives each its
// own setting back (CH1 at 5 V/div, CH2 at 200 mV/div).

#include "app/main_window.h"
#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_slide.h"
#include "controls/mouse_helpers.h"
#include "support/main_fixture.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

class ZoomBothChannels : public MainFixture
{
};

TEST_F(ZoomBothChannels, CaptionsOfBothShownTracesSayZoomedThenTheirOwnSettings)
{
    instrument().faults().silence = true;
    Main& m = load();
    dialogs().clear();
    m.mnuC1->trigger();
    m.mnuVCH15V->trigger();
    m.mnuC2->trigger();
    m.mnuVch2200mV->trigger();
    CwGraph* g = m.CWGraph1;
    ASSERT_TRUE(g->plotVisible(QStringLiteral("PCH1")));
    ASSERT_TRUE(g->plotVisible(QStringLiteral("PCH2")));
    m.mnuZoom->trigger();
    drag(g->plotArea(), g->plotAreaPoint(600, -100), g->plotAreaPoint(800, 100));
    ASSERT_TRUE(m.state.IsZoomed);
    EXPECT_EQ(m.PeriodVAL->text(), QStringLiteral("Zoomed"));
    EXPECT_EQ(m.PeriodVAL2->text(), QStringLiteral("Zoomed"));
    QTest::mouseClick(m.ZoomOut, Qt::LeftButton);
    EXPECT_FALSE(m.state.IsZoomed);
    EXPECT_EQ(m.PeriodVAL->text(), QStringLiteral("5V"));
    EXPECT_EQ(m.PeriodVAL2->text(), QStringLiteral("200mV"));
}

} // namespace
} // namespace kv::test

// The traces on the window's graph reach the edges of the plot area, which runs past the X axis's
// last division to make room for its label ("1000"), wider at large fonts: where the record has
// points for a column, the trace is drawn there; past the record's end, nothing is.
#include "controls/cw_color.h"
#include "controls/cw_graph.h"
#include "support/main_fixture.h"

#include <QApplication>
#include <ostream>

namespace kv::test {
namespace {

struct Dpi
{
    const char* name;
    int textHeight; // the desktop's text height: 16 at 96 DPI, 24 at 144
};

void PrintTo(const Dpi& d, std::ostream* os)
{
    *os << d.name;
}

class TraceEdges : public MainFixture, public ::testing::WithParamInterface<Dpi>
{
  protected:
    void SetUp() override
    {
        systemInfo().textHeight = GetParam().textHeight;
        systemInfo().area = {0, 0, 1920, 1200};
        instrument().faults().silence = true;
    }

    // The plot area's columns, left to right, in which a pixel of the row at graph height y has
    // the colour of plot "PCH1".
    std::vector<int> traceColumns(CwGraph& graph, double y)
    {
        const QImage picture = graph.picture().convertToFormat(QImage::Format_RGB32);
        const QRect area = graph.plotArea()->contentsRect().translated(
            graph.plotArea()->mapTo(&graph, QPoint(0, 0)));
        const int row = graph.plotArea()->mapTo(&graph, graph.plotAreaPoint(750, y)).y();
        const QRgb colour = colorFromBgr(graph.plotColor(QStringLiteral("PCH1"))).rgb();
        std::vector<int> columns;
        for (int x = area.left(); x <= area.right(); ++x) {
            bool on = false;
            for (int dy = -1; dy <= 1; ++dy)
                on = on || picture.pixel(x, row + dy) == colour;
            if (on)
                columns.push_back(x - area.left());
        }
        return columns;
    }
};

TEST_P(TraceEdges, ATraceFillsThePlotAreaWhereTheRecordHasPoints)
{
    Main& m = load();
    m.show();
    QApplication::processEvents();
    CwGraph& graph = *m.CWGraph1;
    graph.setPlotVisible(QStringLiteral("PCH1"), true);
    graph.setPlotVisible(QStringLiteral("PCH2"), false);
    graph.plotY(QStringLiteral("PCH1"), QVector<double>(1500, 40.0));
    const int width = graph.plotArea()->contentsRect().width();
    // The default view, X 500 to 1000, and the record's 1500 points: every column.
    ASSERT_EQ(graph.axisMaximum(CwGraph::XAxis), 1000.0);
    const int lastDivision =
        graph.plotAreaPoint(1000, 40).x() - graph.plotArea()->contentsRect().left();
    EXPECT_GE(width - 1 - lastDivision, 10) << "the plot area runs past X = 1000";
    const std::vector<int> columns = traceColumns(graph, 40.0);
    EXPECT_EQ(int(columns.size()), width);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 0);
    EXPECT_EQ(columns.back(), width - 1);

    // The whole record in view: beside its first and past its last point the area stays empty.
    graph.setAxisMinMax(CwGraph::XAxis, 0, 1499);
    const int left = graph.plotArea()->contentsRect().left();
    const int recordStart = graph.plotAreaPoint(0, 40).x() - left;
    const int recordEnd = graph.plotAreaPoint(1499, 40).x() - left;
    EXPECT_GE(width - 1 - recordEnd, 10);
    const std::vector<int> whole = traceColumns(graph, 40.0);
    ASSERT_FALSE(whole.empty());
    EXPECT_NEAR(whole.front(), recordStart, 1);
    EXPECT_NEAR(whole.back(), recordEnd, 1);
    EXPECT_EQ(int(whole.size()), whole.back() - whole.front() + 1); // no gap
}

INSTANTIATE_TEST_SUITE_P(Desktops, TraceEdges,
                         ::testing::Values(Dpi{"dpi96", 16}, Dpi{"dpi144", 24}),
                         [](const ::testing::TestParamInfo<Dpi>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kv::test

// Painting costs of the shown main window: the graph's plot area with two 1500-point traces (a
// smooth sine and white noise over the full height, the selected trace 1 px or 2 px wide), and
// the whole face; and the plot area painted with the drawing routines Qt chooses for the
// processor against those the program runs with (Qt's AVX-512 routines off), in one run.
#include "bench_main_window.h"
#include "bench_traces.h"
#include "controls/cw_graph.h"
#include "controls/picture_box.h"
#include "instrument-sim/in_process_serial.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

using namespace kv;
using namespace kv::bench;

// The plot area painted as the screen shows it, into a picture made once.
void paintPlotArea(CwGraph& graph, QPixmap& canvas)
{
    graph.plotArea()->render(&canvas);
}

struct ShownWindow
{
    ShownWindow() : window(serial, dir.path())
    {
        window.start();
        window.w.unloadSplash();
        window.w.Options->setVisible(false); // the first start shows the Options panel
        window.w.show();
        QApplication::processEvents();
    }
    QTemporaryDir dir;
    InProcessSerial serial;
    Window window;
};

void BM_GraphRepaintTwoTraces(benchmark::State& state)
{
    ShownWindow shown;
    CwGraph& graph = *shown.window.w.CWGraph1;
    QPixmap canvas(graph.plotArea()->size());
    graph.setPlotLineWidth(QStringLiteral("PCH1"), int(state.range(0)));
    double phase = 0;
    for (auto _ : state) {
        graph.plotY(QStringLiteral("PCH1"), smoothSine(phase += 0.1));
        graph.plotY(QStringLiteral("PCH2"), smoothSine(phase + 1));
        paintPlotArea(graph, canvas);
    }
}
BENCHMARK(BM_GraphRepaintTwoTraces)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_GraphRepaintTwoNoiseTraces(benchmark::State& state)
{
    ShownWindow shown;
    CwGraph& graph = *shown.window.w.CWGraph1;
    QPixmap canvas(graph.plotArea()->size());
    graph.setPlotLineWidth(QStringLiteral("PCH1"), int(state.range(0)));
    std::mt19937 random(7);
    const QVector<double> traces[] = {whiteNoise(random), whiteNoise(random), whiteNoise(random),
                                      whiteNoise(random)};
    int next = 0;
    for (auto _ : state) {
        graph.plotY(QStringLiteral("PCH1"), traces[next]);
        graph.plotY(QStringLiteral("PCH2"), traces[(next + 1) % 4]);
        next = (next + 2) % 4;
        paintPlotArea(graph, canvas);
    }
}
BENCHMARK(BM_GraphRepaintTwoNoiseTraces)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_GraphRepaintEmpty(benchmark::State& state)
{
    ShownWindow shown;
    QPixmap canvas(shown.window.w.CWGraph1->plotArea()->size());
    for (auto _ : state)
        paintPlotArea(*shown.window.w.CWGraph1, canvas);
}
BENCHMARK(BM_GraphRepaintEmpty)->Unit(benchmark::kMicrosecond);

// The whole face painted at once (a full repaint, as an expose needs it; after a record only
// what changed is painted).
void BM_WindowRepaint(benchmark::State& state)
{
    ShownWindow shown;
    QPixmap window(shown.window.w.size());
    for (auto _ : state)
        shown.window.w.render(&window);
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);

// The median time of one benchmark of this program, run in a program of its own with
// QT_NO_CPU_FEATURE set to `masked` (empty: the routines Qt chooses for the processor); 0 when
// it did not run.
double medianMicrosecondsWith(const QString& benchmark, const QByteArray& masked)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_NO_CPU_FEATURE"), QString::fromLatin1(masked));
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^%1$").arg(benchmark),
                 QStringLiteral("--benchmark_format=json"),
                 QStringLiteral("--benchmark_repetitions=5"),
                 QStringLiteral("--benchmark_report_aggregates_only=true")});
    if (!child.waitForFinished(300000))
        return 0.0;
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    // The report's JSON follows whatever Qt printed before it.
    const QJsonObject report =
        QJsonDocument::fromJson(output.mid(output.indexOf(QLatin1Char('{'))).toUtf8()).object();
    for (const QJsonValue& run : report.value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject r = run.toObject();
        if (r.value(QStringLiteral("aggregate_name")).toString() == QLatin1String("median"))
            return r.value(QStringLiteral("real_time")).toDouble();
    }
    return 0.0;
}

QString processorName()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly))
        return {};
    const auto match = QRegularExpression(QStringLiteral("model name\\s*:\\s*([^\\n]*)"))
                           .match(QString::fromLatin1(cpuinfo.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Argument 0: the two smooth traces, 1: the two noise traces, the selected one 2 px wide.
void BM_QtChoiceAgainstAvx512Off(benchmark::State& state)
{
    const QString benchmark = state.range(0) == 0
                                  ? QStringLiteral("BM_GraphRepaintTwoTraces/2")
                                  : QStringLiteral("BM_GraphRepaintTwoNoiseTraces/2");
    for (auto _ : state) {
        const double chosen = medianMicrosecondsWith(benchmark, QByteArray());
        const double off = medianMicrosecondsWith(benchmark, QByteArrayLiteral("avx512f"));
        if (chosen <= 0.0 || off <= 0.0) {
            state.SkipWithError("a benchmark program did not run");
            return;
        }
        state.counters["qt_choice_us"] = chosen;
        state.counters["avx512_off_us"] = off;
        state.counters["ratio"] = chosen / off;
    }
    state.SetLabel(processorName().toStdString() + ": " + ProcessorSimdFeatures());
}
BENCHMARK(BM_QtChoiceAgainstAvx512Off)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    startAsTheProgram(argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    reportQtCpuFeatures();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

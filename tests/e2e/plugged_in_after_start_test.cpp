// The usual first use: the program starts with no autosave file and no instrument, and the
// instrument is plugged in while the splash window still shows "Hardware Not Found". The link
// watch finds it and asks the first-run calibration question in a real message box; closing that
// box (the only window besides the splash) leaves the program running, and File > Exit then
// writes the autosave file, a calibration done meanwhile included.
#include "e2e/real_program_fixture.h"
#include "files/settings_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct Answer
{
    const char* name;
    // The boxes in turn, each closed with these keys.
    std::vector<std::pair<QString, QStringList>> boxes;
    const char* calOffsetCH1Lo; // in the autosave file
};

void PrintTo(const Answer& a, std::ostream* os)
{
    *os << a.name;
}

class PluggedInAfterStart : public RealProgram<::testing::TestWithParam<Answer>>
{
};

TEST_P(PluggedInAfterStart, ClosingTheCalibrationQuestionKeepsTheProgramRunning)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_FALSE(x_.waitForWindow(AppTitle, ShowDeadlineMs).isEmpty())
        << "no splash window; shown: " << x_.titles().toStdString();
    XSession::waitUntil([] { return false; }, 1500); // the splash says "Hardware Not Found"
    ASSERT_TRUE(x_.visibleWindow(MainTitle).isEmpty());

    // Both inputs at -8/255 V: 2 counts above zero in the low range.
    ASSERT_TRUE(sim_.start(folder(), {QStringLiteral("--ch1"), QStringLiteral("dc::0:-0.0314"),
                                      QStringLiteral("--ch2"), QStringLiteral("dc::0:-0.0314")}));
    for (const auto& [title, keys] : GetParam().boxes) {
        const QString box = x_.waitForWindow(title, ShowDeadlineMs);
        ASSERT_FALSE(box.isEmpty())
            << "no \"" << title.toStdString() << "\" box; shown: " << x_.titles().toStdString();
        ASSERT_TRUE(x_.keys(box, keys));
        ASSERT_TRUE(XSession::waitUntil([&] { return x_.visibleWindow(title) != box; }, 5000))
            << "the box did not close";
    }
    EXPECT_FALSE(program_->waitForFinished(1500)) << "the program ended with the box";
    ASSERT_TRUE(programRuns());

    // The splash window closes by itself 6 s after the instrument answered.
    const QString main = x_.waitForWindow(MainTitle, ShowDeadlineMs);
    ASSERT_FALSE(main.isEmpty()) << "shown: " << x_.titles().toStdString();
    EXPECT_FALSE(QFile::exists(autosavePath()));

    // File > Exit, Yes (the default button).
    ASSERT_NO_FATAL_FAILURE(quit(main, {QStringLiteral("alt+f"), QStringLiteral("e")}));

    ASSERT_TRUE(QFile::exists(autosavePath())) << "no autosave file";
    const SettingsFileContent saved = autosave();
    ASSERT_EQ(saved.count, SettingsFileLines);
    EXPECT_EQ(QString::fromStdString(saved.line(SettingsLine::FirstRun)).trimmed(), "False");
    EXPECT_EQ(QString::fromStdString(saved.line(SettingsLine::CalOffsetCH1Lo)).trimmed(),
              GetParam().calOffsetCH1Lo);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PluggedInAfterStart,
    ::testing::Values(Answer{"declined", {{ProbeTitle, {QStringLiteral("alt+n")}}}, "0"},
                      Answer{"calibrated",
                             {{ProbeTitle, {QStringLiteral("alt+y")}},
                              {QStringLiteral("Are You Sure?"), {QStringLiteral("alt+y")}},
                              {QStringLiteral("Action Required to Calibrate Probes"),
                               {QStringLiteral("Return")}}},
                             "2"}));

// After the late plug-in both channels are switched on from the Channel menu and a record taken:
// the exported comma-delimited file carries each channel's own signal, the channel that is not
// selected (channel 1) included.
class PluggedInThenExported : public RealProgram<>
{
  protected:
    // The mean of each channel's column of the comma-delimited file.
    static std::pair<double, double> columnMeans(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {0, 0};
        double sum1 = 0, sum2 = 0;
        int rows = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> cells = line.trimmed().split(',');
            bool number = false;
            cells[0].toDouble(&number);
            if (cells.size() != 3 || !number)
                continue;
            sum1 += cells[1].toDouble();
            sum2 += cells[2].toDouble();
            ++rows;
        }
        EXPECT_EQ(rows, 750); // the record of 50 us/div, both channels at 500 kS/s
        return {sum1 / std::max(rows, 1), sum2 / std::max(rows, 1)};
    }
};

TEST_F(PluggedInThenExported, BothColumnsCarryTheirSignal)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_FALSE(x_.waitForWindow(AppTitle, ShowDeadlineMs).isEmpty());
    XSession::waitUntil([] { return false; }, 1500); // no instrument yet
    ASSERT_TRUE(sim_.start(folder(), {QStringLiteral("--ch1"), QStringLiteral("dc::0:0.5"),
                                      QStringLiteral("--ch2"), QStringLiteral("dc::0:-0.25")}));
    const QString probe = x_.waitForWindow(ProbeTitle, ShowDeadlineMs);
    ASSERT_FALSE(probe.isEmpty()) << "shown: " << x_.titles().toStdString();
    ASSERT_TRUE(x_.keys(probe, {QStringLiteral("alt+n")}));
    const QString main = x_.waitForWindow(MainTitle, ShowDeadlineMs);
    ASSERT_FALSE(main.isEmpty()) << "shown: " << x_.titles().toStdString();

    ASSERT_TRUE(x_.keys(main, {QStringLiteral("alt+c"), QStringLiteral("1")}));
    ASSERT_TRUE(x_.keys(main, {QStringLiteral("alt+c"), QStringLiteral("2")}));
    ASSERT_TRUE(x_.keys(main, {QStringLiteral("ctrl+r")}));
    XSession::waitUntil([] { return false; }, 1000); // records come
    ASSERT_TRUE(x_.keys(main, {QStringLiteral("ctrl+d")}));
    const QString dialog = x_.waitForWindow(QStringLiteral("Export Data As"), ShowDeadlineMs);
    ASSERT_FALSE(dialog.isEmpty()) << "shown: " << x_.titles().toStdString();
    const QString csv = QDir(folder()).filePath(QStringLiteral("late.csv"));
    ASSERT_TRUE(
        x_.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog,
                    QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), csv}));
    ASSERT_TRUE(x_.keys(dialog, {QStringLiteral("Return")}));
    const QString done = x_.waitForWindow(QStringLiteral("Text Class"), ShowDeadlineMs);
    ASSERT_FALSE(done.isEmpty()) << "shown: " << x_.titles().toStdString();
    ASSERT_TRUE(x_.keys(done, {QStringLiteral("Return")}));

    const auto [ch1, ch2] = columnMeans(csv);
    EXPECT_NEAR(ch1, 0.5, 0.03); // not a flat line at 0
    EXPECT_NEAR(ch2, -0.25, 0.03);
}

} // namespace
} // namespace kv::test

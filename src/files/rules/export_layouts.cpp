/*
 * Turns captured sample counts and scope settings into export rows, then writes them as
 * comma-delimited text or as worksheet records. BuildExportTable picks the layout from the
 * timebase knob and the visible traces. It scales counts by a per-channel volts factor and times
 * each row from the trigger sample. The title, CSV and worksheet writers all read the same
 * ExportTable, so their columns agree. A table with no channels yields no titles and no sample
 * rows, which leaves only the time stamp.
 */
#include "files/rules/export_layouts.h"

#include "files/rules/excel_file.h"
#include "platform/rules/runtime_rules.h"
#include "state/trigger_positions.h"
#include "state/voltsdiv_range.h"

namespace kv {

namespace {

// Titles go on row 1 and samples start on row 2. At most three data columns are written (time plus
// two channels), so the time stamp in column 5 never overlaps them.
constexpr int kTitleRow = 1;
constexpr int kTimeStampColumn = 5;

// A value that is not a number counts as 0, so it falls into the "anything else" cases below: no
// channel selected and a factor of 0.
double numberOf(const Variant& value)
{
    return value.tryNumber().value_or(0.0);
}

// The channel format is printf-style; "CH%d (V)" with channel 2 gives "CH2 (V)".
std::vector<std::string> titles(const ExportTable& table, const char* timeTitle,
                                const char* channelFormat)
{
    if (table.channels.empty())
        return {};
    std::vector<std::string> result{timeTitle};
    for (int channel : table.channels)
        result.push_back(QString::asprintf(channelFormat, channel).toStdString());
    return result;
}

// Channel of the single-channel layout (1 or 2), 0 when none is selected.
int singleChannel(const Variant& ActiveChannel)
{
    const double channel = numberOf(ActiveChannel);
    // Compared as doubles, so 1.5 or 3 gives 0.
    return channel == 1 || channel == 2 ? int(channel) : 0;
}

} // namespace

int ExportTriggerSample(const Variant& HTrigPosition)
{
    return TriggerSample(numberOf(HTrigPosition));
}

float ExportVoltsFactor(const Variant& vdivIndex)
{
    // Both factors are negative, so counts and volts have opposite signs. For example, a count of
    // 100 in the low band gives −1.537037 V.
    switch (voltsRangeOf(numberOf(vdivIndex))) {
    case VoltsRange::Low:
        return -0.01537037f;
    case VoltsRange::High:
        return -0.076857143f;
    case VoltsRange::None:
        return 0.0f;
    }
    // Reached only if the enum holds a value outside its three enumerators.
    return 0.0f;
}

// Position 1 with both traces shown gives TwoChannel750, and position 1 with only CH2 shown gives
// SingleChannel. Any other position gives TwoChannel1500 whatever is shown.
ExportLayout ChooseExportLayout(int timeDivPosition, bool pch1Shown, bool pch2Shown)
{
    if (timeDivPosition != 1)
        return ExportLayout::TwoChannel1500;
    return pch1Shown && pch2Shown ? ExportLayout::TwoChannel750 : ExportLayout::SingleChannel;
}

ExportTable BuildExportTable(const ExportSettings& settings, const SampleArrays& samples)
{
    const int k = ExportTriggerSample(settings.HTrigPosition);
    const double factor1 = ExportVoltsFactor(settings.VdivIndexCH1);
    const double factor2 = ExportVoltsFactor(settings.VdivIndexCH2);
    const float step = settings.SampleTime;

    ExportTable table;
    table.layout =
        ChooseExportLayout(settings.timeDivPosition, settings.pch1Shown, settings.pch2Shown);
    switch (table.layout) {
    case ExportLayout::TwoChannel750: {
        table.channels = {1, 2};
        // Each channel is sampled every second sample period (500 kS/s at 1 us): point i is
        // sample 2i of the record, whose trigger is sample k, and is timed as that sample.
        for (int i = 0; i < SampleArrays::FastLength; ++i)
            table.rows.push_back(
                {float(2 * i - k) * step,
                 {samples.Counts750CH1[i] * factor1, samples.Counts750CH2[i] * factor2}});
        break;
    }
    case ExportLayout::SingleChannel: {
        const int channel = singleChannel(settings.ActiveChannel);
        // With no channel selected, the table keeps no channels and no rows.
        if (channel == 0)
            break;
        table.channels = {channel};
        // The single-channel capture keeps its counts in CountsCH1 whichever channel it is.
        const double factor = channel == 1 ? factor1 : factor2;
        for (int i = 0; i < SampleArrays::Length; ++i)
            table.rows.push_back({float(i - k) * step, {samples.CountsCH1[i] * factor}});
        break;
    }
    case ExportLayout::TwoChannel1500:
        table.channels = {1, 2};
        for (int i = 0; i < SampleArrays::Length; ++i)
            table.rows.push_back(
                {float(i - k) * step,
                 {samples.CountsCH1[i] * factor1, samples.CountsCH2[i] * factor2}});
        break;
    }
    return table;
}

std::vector<std::string> WorksheetTitles(const ExportTable& table)
{
    return titles(table, "Time (S)", "CH%d (V)");
}

std::vector<std::string> CsvTitles(const ExportTable& table)
{
    return titles(table, "Time(S)", "CH%d(V)");
}

std::vector<std::string> CsvLines(const ExportTable& table, const QDateTime& when,
                                  const QLocale& locale)
{
    std::vector<std::string> lines;
    lines.reserve(table.rows.size() + 4);
    const auto titleTexts = CsvTitles(table);
    if (!titleTexts.empty())
        lines.push_back(WriteStatementText({titleTexts.begin(), titleTexts.end()}));
    // The item vector is reused for every row; clear() keeps its capacity.
    std::vector<StatementItem> items;
    for (const ExportRow& row : table.rows) {
        items.clear();
        // The time is narrowed to float so it is written as a 32-bit value, while the volts stay
        // double.
        items.emplace_back(float(row.time));
        for (double volts : row.volts)
            items.emplace_back(volts);
        lines.push_back(WriteStatementText(items));
    }
    for (std::string& line : TimeStampTrailer(when, locale))
        lines.push_back(std::move(line));
    return lines;
}

std::string CsvFileText(const ExportTable& table, const QDateTime& when, const QLocale& locale)
{
    std::string text;
    for (const std::string& line : CsvLines(table, when, locale)) {
        text += line;
        // Every line, the last one included, is followed by kStatementLineEnd.
        text += kStatementLineEnd;
    }
    return text;
}

int WriteWorksheet(ExcelFile& sheet, const ExportTable& table, const QDateTime& when,
                   const QLocale& locale)
{
    int status = 0;
    // Keeps only the first non-zero result. Later records are still written after a failure, and
    // the caller sees that first error.
    const auto keep = [&status](int result) {
        if (status == 0)
            status = result;
    };
    sheet.PrintGridLines(false);
    keep(sheet.SetMargin(ExcelFile::TopMargin, 1.5));
    keep(sheet.SetMargin(ExcelFile::LeftMargin, 1.5));
    keep(sheet.SetMargin(ExcelFile::RightMargin, 1.5));
    keep(sheet.SetMargin(ExcelFile::BottomMargin, 1.5));
    keep(sheet.SetDefaultRowHeight(14));
    keep(sheet.SetFont("Arial", 10, ExcelFile::FontPlain));
    keep(sheet.SetFont("Arial", 10, ExcelFile::FontBold));
    keep(sheet.SetFont("Arial", 10, ExcelFile::FontBold | ExcelFile::FontUnderline));
    keep(sheet.SetFont("Courier", 16, ExcelFile::FontBold | ExcelFile::FontItalic));
    keep(sheet.SetHeader(kWorksheetHeader));
    keep(sheet.SetFooter(kWorksheetFooter));

    const auto titleTexts = WorksheetTitles(table);
    // Worksheet columns count from 1: the time goes in column 1 and the channels in columns 2 and
    // 3.
    for (std::size_t column = 0; column < titleTexts.size(); ++column)
        keep(sheet.WriteValue(ExcelFile::Text, ExcelFile::Font1, ExcelFile::AlignCentre, 0,
                              kTitleRow, int(column) + 1, Variant(titleTexts[column])));
    int row = kTitleRow + 1;
    for (const ExportRow& sample : table.rows) {
        keep(sheet.WriteValue(ExcelFile::Number, ExcelFile::Font0, ExcelFile::AlignCentre, 0, row,
                              1, Variant(sample.time)));
        for (std::size_t column = 0; column < sample.volts.size(); ++column)
            keep(sheet.WriteValue(ExcelFile::Number, ExcelFile::Font0, ExcelFile::AlignCentre, 0,
                                  row, int(column) + 2, Variant(sample.volts[column])));
        ++row;
    }

    // The three stamp cells go on rows 1 to 3 of column 5, beside the titles and the first sample
    // rows, using the locale's short date and long time.
    const std::string stamp[] = {"Time Stamp", shortDateText(when.date(), locale),
                                 longTimeText(when.time(), locale)};
    for (int line = 0; line < 3; ++line)
        keep(sheet.WriteValue(ExcelFile::Text, ExcelFile::Font0, ExcelFile::AlignLeft, 0, line + 1,
                              kTimeStampColumn, Variant(stamp[line])));
    return status;
}

} // namespace kv

/*
 * Writes, reads, checks and stores the lines of a settings file. A save takes each line's value
 * through SettingsStateValue and joins them with SettingsFileText. A load splits the text with
 * ParseSettingsFileText, passes it through CheckSettingsFile, and then StoreSettingsFields puts
 * each stored row's text into its field. The check and the store both go by each line's row, so a
 * line's rule and its field come from the same place.
 */
#include "files/rules/settings_format.h"

#include "state/global_v.h"

#include <QString>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <variant>

namespace kv {

// ---- Format ------------------------------------------------------------------------------------

namespace {

// The value of a row's source, for every source the state holds.
struct StateValueReader
{
    // Both are held by reference; a reader lives only for the one std::visit call that makes it.
    const ScopeState& state;
    const GlobalV& global;

    // A source that points at a ScopeState or GlobalV member reads that member; the templates
    // cover every field type.
    template <class T> StatementItem operator()(T ScopeState::*field) const { return state.*field; }
    template <class T> StatementItem operator()(T GlobalV::*field) const { return global.*field; }
    // A scaled source reads a GlobalV field and multiplies it by its factor: a field of 2 with
    // `by` 20 gives 40.
    StatementItem operator()(ScaledField scaled) const { return global.*scaled.field * scaled.by; }
    // A face control's value is not in the state, so it gives an empty item and the caller reads
    // the control instead.
    StatementItem operator()(SettingsFace) const { return {}; }
};

} // namespace

StatementItem SettingsStateValue(const SettingsSource& source, const ScopeState& state,
                                 const GlobalV& global)
{
    return std::visit(StateValueReader{state, global}, source);
}

std::string SettingsFileText(const SettingsValues& values, char decimalSeparator)
{
    // Every value is followed by kStatementLineEnd, the last one too, so 64 values give 64 line
    // ends.
    std::string text;
    for (const StatementItem& item : values) {
        text += PrintStatementText(item, decimalSeparator);
        text += kStatementLineEnd;
    }
    return text;
}

SettingsFileContent ParseSettingsFileText(std::string_view text)
{
    // SplitLines stops after SettingsFileLines lines, or at a line over the reader's cap, which it
    // marks as failed.
    const TextLines read = SplitLines(text, SettingsFileLines);
    SettingsFileContent content;
    content.count = int(read.lines.size());
    // The copy writes `count` lines into a fixed array of SettingsFileLines, so SplitLines' cap
    // keeps it in bounds.
    std::copy_n(read.lines.begin(), content.count, content.lines.begin());
    content.complete = content.count >= SettingsRequiredLines;
    // The line after the last one read is the one that was too long: with 10 lines read, longLine
    // is 11.
    if (read.failed)
        content.longLine = content.count + 1;
    return content;
}

// ---- Check -------------------------------------------------------------------------------------

namespace {

// Infinities and NaN fail, and so does any finite value larger in size than FLT_MAX.
bool fitsSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX);
}

// What the line does not hold, or nullopt when it holds what its rule asks.
std::optional<QString> lineFault(const LineRule& rule, const std::string& text)
{
    // Parsed once for every kind, though only the numeric rules look at it.
    const auto number = parseNumberText(text);
    // Only a line with nothing on it takes the default; a line of blanks is no number.
    const bool isEmpty = text.empty();
    switch (rule.kind) {
    case LineRule::Bits:
        // rule.low holds the length: with low 4, "0101" passes, while "01" and "0121" fail.
        if (text.size() == std::size_t(rule.low) &&
            text.find_first_not_of("01") == std::string::npos)
            return std::nullopt;
        return QStringLiteral("a string of %1 characters \"0\" or \"1\"").arg(rule.low);
    case LineRule::Choice: {
        QStringList names;
        // The list ends at the first null pointer, and `names` gathers the choices for the message
        // only while none has matched.
        for (const char* choice : rule.choices) {
            if (!choice)
                break;
            if (text == choice)
                return std::nullopt;
            names << QString::fromLatin1(choice);
        }
        return QStringLiteral("one of ") + names.join(QStringLiteral(", "));
    }
    case LineRule::Boolean:
        if (parseBooleanText(text))
            return std::nullopt;
        return QStringLiteral("True or False");
    case LineRule::Number:
        if (number)
            return std::nullopt;
        return QStringLiteral("a number");
    case LineRule::Positive:
        if (number && *number > 0)
            return std::nullopt;
        return QStringLiteral("a number above 0");
    case LineRule::Whole:
        // 3.0 passes a rule of 1 to 10, while 3.5 and 11 fail.
        if (number && std::floor(*number) == *number && *number >= rule.low && *number <= rule.high)
            return std::nullopt;
        return QStringLiteral("a whole number from %1 to %2").arg(rule.low).arg(rule.high);
    case LineRule::Channel:
        // Only 0, 1, 2 and ReferenceChannel pass.
        if (number && (*number == 0 || *number == 1 || *number == 2 || *number == ReferenceChannel))
            return std::nullopt;
        return QStringLiteral("a channel number (0, 1, 2 or 5)");
    case LineRule::Attenuation:
        // The load stores the number divided by 20, so that quotient must fit a float. An empty
        // line passes, and the load then gives it its default.
        if (isEmpty || (number && *number >= 0 && fitsSingle(*number / 20.0)))
            return std::nullopt;
        return QStringLiteral("empty or a number from 0 up");
    case LineRule::Gain:
        if (isEmpty || (number && *number > 0 && fitsSingle(*number)))
            return std::nullopt;
        return QStringLiteral("empty or a number above 0");
    // A text row takes any line, empty ones included.
    case LineRule::Text:
        return std::nullopt;
    }
    // Reached only for a kind outside the switch's cases.
    return std::nullopt;
}

} // namespace

std::optional<FileRefusal> CheckSettingsFile(const SettingsFileContent& content)
{
    // Lines are checked in order, so the refusal names the first line at fault.
    for (int line = 1; line <= SettingsFileLines; ++line) {
        // Lines past `count` were not read. The one that stopped the reading is refused as too
        // long, lines up to 58 as missing, and later lines may be absent.
        if (line > content.count) {
            if (line == content.longLine)
                return FileRefusal{line, QStringLiteral("Line %1 is longer than any line of a "
                                                        "settings file.")
                                             .arg(line)};
            if (line <= SettingsRequiredLines)
                return MissingLineRefusal(line);
            continue;
        }
        // A line that was read must meet its row's rule, and a fault refuses the file with that
        // line's text.
        if (const auto fault = lineFault(settingsLineRow(line).rule, content.line(line)))
            return LineRefusal(line, content.line(line), *fault);
    }
    return std::nullopt;
}

// ---- Store -------------------------------------------------------------------------------------

namespace {

// Puts a line's text into a row's text or Variant field; the rows that are applied take nothing.
struct FieldStore
{
    ScopeState& state;
    GlobalV& global;
    const std::string& text;

    // Text and Variant fields take the line's text as read; a Variant holds it as text, not as a
    // parsed number.
    void operator()(std::string ScopeState::*field) const { state.*field = text; }
    void operator()(Variant ScopeState::*field) const { state.*field = Variant(text); }
    void operator()(Variant GlobalV::*field) const { global.*field = Variant(text); }
    template <class Applied> void operator()(Applied) const {}
};

} // namespace

void StoreSettingsFields(const SettingsFileContent& content, ScopeState& state, GlobalV& global,
                         std::span<const SettingsLineRow> rows)
{
    for (const SettingsLineRow& row : rows) {
        // Only rows marked Stored whose line was read are stored; a field whose line was not read
        // keeps its value.
        if (row.load == SettingsLoad::Stored && row.line <= content.count)
            std::visit(FieldStore{state, global, content.line(row.line)}, row.value);
    }
}

} // namespace kv

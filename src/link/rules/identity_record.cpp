/*
 * Reads the instrument's identity reply and turns it into fields, model facts and the text lines
 * the splash window and COM area show. ParseIdentity takes characters at fixed positions 0 to 6,
 * with a missing position giving empty text or 0, so a short or empty reply still parses.
 * InstrumentPresent then checks the presence character, ModelFor picks the model line and gain
 * set, and FirmwareLine and ManufactureLine format the rest. PortFaultLine and PortFaultAdvice
 * give paired text for each port fault, both nullopt for None and NoDevice.
 */
#include "link/rules/identity_record.h"

#include <array>
#include <utility>

namespace kv {

namespace {

const QString ProductName = QStringLiteral("Kestrovue ");

// The family's other models, one identifier per refused model code.
constexpr std::array<std::pair<char, const char*>, 22> RefusedModels{{
    {'A', "R1S"},  {'B', "R1T"},  {'D', "R2S"},  {'E', "R2T"},  {'F', "R3S"},  {'G', "R3T"},
    {'H', "R4S"},  {'I', "R4T"},  {'J', "R5S"},  {'K', "R5T"},  {'L', "R6S"},  {'M', "R6T"},
    {'N', "R8S"},  {'0', "R8T"},  {'P', "R9S"},  {'Q', "R9T"},  {'R', "R10S"}, {'S', "R10T"},
    {'T', "R11S"}, {'U', "R11T"}, {'V', "R12S"}, {'W', "R12T"},
}};

// Indexed by month - 1; monthNumber only yields 1 to 12 or 0, and 0 is refused before indexing.
constexpr std::array<const char*, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string charAt(std::string_view reply, std::size_t index)
{
    // Past the end gives empty text, so an empty reply's PresenceChar "" fails the presence test.
    return index < reply.size() ? std::string(1, reply[index]) : std::string();
}

std::int16_t digitAt(std::string_view reply, std::size_t index)
{
    // A missing or non-digit position reads as 0, so the firmware line then shows 0 in that place.
    if (index >= reply.size() || reply[index] < '0' || reply[index] > '9')
        return 0;
    return static_cast<std::int16_t>(reply[index] - '0');
}

// 1-based month for "1".."9", "A", "B", "C"; 0 for any other code.
int monthNumber(const std::string& code)
{
    if (code.size() != 1)
        return 0;
    const char c = code[0];
    if (c >= '1' && c <= '9')
        return c - '0';
    // "A" to "C" give 10 to 12: "B" is 11, shown as "Nov"; lowercase letters give 0.
    if (c >= 'A' && c <= 'C')
        return 10 + (c - 'A');
    return 0;
}

} // namespace

IdentityFields ParseIdentity(std::string_view reply)
{
    IdentityFields f;
    f.PresenceChar = charAt(reply, 0);
    f.ModelCode = charAt(reply, 1);
    f.FirmwareRev1 = digitAt(reply, 2);
    f.FirmwareRev2 = digitAt(reply, 3);
    f.FirmwareRev3 = digitAt(reply, 4);
    f.MonthCode = charAt(reply, 5);
    f.YearDigit = digitAt(reply, 6);
    return f;
}

bool InstrumentPresent(const IdentityFields& fields)
{
    // Only an exact "O" counts; an empty or longer text does not.
    return fields.PresenceChar == "O";
}

ModelInfo ModelFor(std::string_view code)
{
    // "C" and "X" are matched before the refused table; only a one-character code is looked up
    // there.
    if (code == "C")
        return {ProductName, ModelGains::Standard};
    if (code == "X")
        return {QStringLiteral("USB Oscilloscope Rev 2"), ModelGains::Rev2};
    if (code.size() == 1) {
        for (const auto& [refused, identifier] : RefusedModels) {
            if (code[0] == refused)
                return {ProductName + QLatin1String(identifier) +
                            QStringLiteral("  Hardware Not Supported"),
                        ModelGains::Keep};
        }
    }
    // An empty, longer or unknown code gives no model line and leaves the gains as they are.
    return {std::nullopt, ModelGains::Keep};
}

QString FirmwareLine(const IdentityFields& f)
{
    return QStringLiteral("Firmware Rev: %1.%2.%3")
        .arg(f.FirmwareRev1)
        .arg(f.FirmwareRev2)
        .arg(f.FirmwareRev3);
}

std::optional<QString> ManufactureLine(const IdentityFields& f)
{
    const int month = monthNumber(f.MonthCode);
    if (month == 0)
        return std::nullopt;
    // Example: MonthCode "3", YearDigit 4 gives "Date Manufactured: Mar '05"; the year shown is
    // the digit plus one after "'0".
    return QStringLiteral("Date Manufactured: %1 '0%2")
        .arg(QLatin1String(MonthNames[static_cast<std::size_t>(month - 1)]))
        .arg(f.YearDigit + 1);
}

QString AbsentModelLine(std::string_view reply)
{
    // Empty means nothing answered; any other reply that failed the presence test came from a
    // device that is not supported.
    return reply.empty() ? QStringLiteral("Hardware Not Found")
                         : QStringLiteral("Hardware Not Supported");
}

std::optional<QString> PortFaultLine(const PortStatus& status)
{
    const QString device = QString::fromStdString(status.device);
    // Each fault line names the device path; None and NoDevice give nullopt, so the COM area shows
    // no fault line for them.
    switch (status.fault) {
    case PortFault::NoPermission:
        return QStringLiteral("No permission to open ") + device;
    case PortFault::InUse:
        return QStringLiteral("Port in use: ") + device;
    case PortFault::Locked:
        return QStringLiteral("Port locked: ") + device;
    case PortFault::OpenFailed:
        return QStringLiteral("Cannot open ") + device;
    case PortFault::None:
    case PortFault::NoDevice:
        break;
    }
    return std::nullopt;
}

std::optional<QString> PortFaultAdvice(const PortStatus& status)
{
    // Each advice pairs with PortFaultLine's line for the same fault and is appended below it; the
    // same two faults give none.
    switch (status.fault) {
    case PortFault::NoPermission:
        return QStringLiteral("Add the user to the group dialout, then log in again.");
    case PortFault::InUse:
        return QStringLiteral("Another program, or another copy of this one, holds it.");
    case PortFault::Locked:
        return QStringLiteral("A lock file in /var/lock holds it.");
    case PortFault::OpenFailed:
        return QStringLiteral("The device is not a serial port.");
    case PortFault::None:
    case PortFault::NoDevice:
        break;
    }
    return std::nullopt;
}

} // namespace kv

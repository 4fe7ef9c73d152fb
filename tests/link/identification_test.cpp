/*
 * Tests how the instrument's identity reply is turned into fields, a model entry and the splash
 * lines, and how the main window acts on it. ParseIdentity cuts the reply into fields.
 * InstrumentPresent, ModelFor, FirmwareLine and ManufactureLine each work from those fields. The
 * Identify fixture loads the window against a simulated instrument and serial port. It then fires
 * the CheckCOM timer to drive the link watch, whose interval is 3000 while an instrument answers
 * and 500 while none does. The later tests cover the connection lamp, the first-run calibration
 * question, reopening the port and the texts shown when a port will not open.
 */
#include "link/identification.h"
#include "support/main_fixture.h"

#include <QTest>
#include <set>

namespace kv::test {
namespace {

// ---- The identity record
// -------------------------------------------------------------------------

struct ReplyCase
{
    // The raw text that the instrument sends back to the identify byte.
    const char* reply;
    // The case's expected result from InstrumentPresent: in these cases it is true only when the
    // reply begins with an upper-case 'O'.
    bool present;
    const char* model; // nullptr: the Model line stays
    const char* firmware;
    const char* manufacture; // nullptr: the Manufacture line stays
};

// Names the case in test listings and failure messages.
void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << '"' << c.reply << '"';
}

class IdentityReplies : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(IdentityReplies, GiveTheSplashLines)
{
    const ReplyCase c = GetParam();
    const IdentityFields f = ParseIdentity(c.reply);
    EXPECT_EQ(InstrumentPresent(f), c.present);
    // The model entry is looked up from the model code alone; an empty optional line means the
    // splash keeps whatever Model line it already shows.
    const ModelInfo model = ModelFor(f.ModelCode);
    if (c.model)
        EXPECT_EQ(model.modelLine, QString::fromLatin1(c.model));
    else
        EXPECT_FALSE(model.modelLine.has_value());
    EXPECT_EQ(FirmwareLine(f), QString::fromLatin1(c.firmware));
    if (c.manufacture)
        EXPECT_EQ(ManufactureLine(f), QString::fromLatin1(c.manufacture));
    else
        EXPECT_FALSE(ManufactureLine(f).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityReplies,
    ::testing::Values(
        ReplyCase{"OC10351", true, "Kestrovue ", "Firmware Rev: 1.0.3",
                  "Date Manufactured: May '02"},
        ReplyCase{"OC103C9", true, "Kestrovue ", "Firmware Rev: 1.0.3",
                  "Date Manufactured: Dec '010"},
        ReplyCase{"OX210A0", true, "USB Oscilloscope Rev 2", "Firmware Rev: 2.1.0",
                  "Date Manufactured: Oct '01"},
        ReplyCase{"oC10351", false, "Kestrovue ", "Firmware Rev: 1.0.3",
                  "Date Manufactured: May '02"},
        // Missing characters stay empty or 0; a non-digit counts 0; an unknown month stays.
        ReplyCase{"OC1", true, "Kestrovue ", "Firmware Rev: 1.0.0", nullptr},
        ReplyCase{"OCx2 D7", true, "Kestrovue ", "Firmware Rev: 0.2.0", nullptr},
        ReplyCase{"OZ10351", true, nullptr, "Firmware Rev: 1.0.3", "Date Manufactured: May '02"},
        ReplyCase{"", false, nullptr, "Firmware Rev: 0.0.0", nullptr}));

// The reply is read by position: character 0 is presence, 1 is the model, 2 to 4 are the firmware
// digits, 5 is the month code and 6 is the year digit.
TEST(IdentityFields, FieldsOfAFullReply)
{
    const IdentityFields f = ParseIdentity("OC10351");
    EXPECT_EQ(f.PresenceChar, "O");
    EXPECT_EQ(f.ModelCode, "C");
    EXPECT_EQ(f.FirmwareRev1, 1);
    EXPECT_EQ(f.FirmwareRev2, 0);
    EXPECT_EQ(f.FirmwareRev3, 3);
    EXPECT_EQ(f.MonthCode, "5");
    EXPECT_EQ(f.YearDigit, 1);
}

TEST(ModelTable, GainsByModel)
{
    // The lookup is case-sensitive: "c" falls through to Keep, just as an unknown or empty code
    // does.
    EXPECT_EQ(ModelFor("C").gains, ModelGains::Standard);
    EXPECT_EQ(ModelFor("X").gains, ModelGains::Rev2);
    EXPECT_EQ(ModelFor("c").gains, ModelGains::Keep);
    EXPECT_EQ(ModelFor("Y").gains, ModelGains::Keep);
    EXPECT_EQ(ModelFor("").gains, ModelGains::Keep);
}

TEST(ModelTable, TwentyTwoRefusedCodesEachNameAnotherModel)
{
    // The string holds the digit 0 in the run of letters; the letter "O" is checked further down
    // as a code outside the table.
    const std::string codes = "ABDEFGHIJKLMN0PQRSTUVW";
    ASSERT_EQ(codes.size(), 22u);
    std::set<QString> lines;
    for (const char code : codes) {
        const ModelInfo model = ModelFor(std::string(1, code));
        ASSERT_TRUE(model.modelLine.has_value()) << code;
        const QString line = *model.modelLine;
        EXPECT_EQ(model.gains, ModelGains::Keep) << code;
        EXPECT_TRUE(line.startsWith("Kestrovue ")) << line.toStdString();
        EXPECT_TRUE(line.endsWith("  Hardware Not Supported")) << line.toStdString();
        // What lies between the fixed 10-character prefix and the 24-character "  Hardware Not
        // Supported" suffix is the part that differs from one code to the next.
        const QString identifier = line.mid(10, line.size() - 10 - 24);
        EXPECT_FALSE(identifier.trimmed().isEmpty()) << code;
        EXPECT_NE(identifier, "R7T") << code;
        lines.insert(line);
    }
    // A set of 22 lines shows that no two codes share a line.
    EXPECT_EQ(lines.size(), 22u);
    // Codes outside the table leave the line alone.
    for (const char* other : {"Y", "Z", "1", "9", "a", "O"})
        EXPECT_FALSE(ModelFor(other).modelLine.has_value()) << other;
}

TEST(AbsentInstrument, NothingOrSomethingElse)
{
    // An empty reply means nothing answered; any other reply that is not an instrument means
    // something unsupported answered.
    EXPECT_EQ(AbsentModelLine(""), "Hardware Not Found");
    EXPECT_EQ(AbsentModelLine("oC10351"), "Hardware Not Supported");
}

// ---- The identification in the window ----------------------------------------------------------

class Identify : public MainFixture
{
  protected:
    // Start-up with an instrument answering: the first-run question is answered No.
    Main& loadAnswering(const char* identity = "OC10351")
    {
        // The identity must be set before load, because start-up identifies the instrument
        // straight away.
        instrument().setIdentity(identity);
        // Queued for the first-run calibration question, which start-up asks once an instrument
        // answers.
        dialogs().answer(MsgResult::No);
        return load();
    }
    Main& loadSilent()
    {
        // With silence set the simulated instrument sends no reply, so start-up finds nothing.
        instrument().faults().silence = true;
        return load();
    }
    SplashWindow& splash() { return main().frmSplash(); }
};

TEST_F(Identify, InstrumentAtStartUp)
{
    Main& m = loadAnswering();
    ASSERT_EQ(dialogs().requests().size(), 1u);
    const auto& q = dialogs().last();
    EXPECT_EQ(q.text, "Would you like the calibtare the probes?");
    EXPECT_EQ(q.title, "Probe Setup");
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_FALSE(m.global.FirstRun.toBoolean());

    // 3000 is the watch interval while an instrument is connected; NoInstrument shows 500 without
    // one.
    EXPECT_EQ(m.CheckCOM->interval(), 3000);
    EXPECT_EQ(m.CWButton7->offColor(), 65380);
    EXPECT_EQ(splash().CWButton7->offColor(), 65380);
    EXPECT_EQ(splash().Model->text(), "Kestrovue ");
    EXPECT_EQ(splash().Firmware->text(), "Firmware Rev: 1.0.3");
    EXPECT_EQ(splash().Manufacture->text(), "Date Manufactured: May '02");
    EXPECT_TRUE(splash().SplashTime->enabled());
    // A Standard model copies the state's low and high gains into the global model gains.
    EXPECT_EQ(m.global.ModelGainLo, m.state.GainLo);
    EXPECT_EQ(m.global.ModelGainHi, m.state.GainHi);
    EXPECT_EQ(m.global.GainCH1, 1.0f); // start-up takes the model's gain up

    // The identify byte follows a reset byte; the reply is kept field by field.
    const std::string& w = serial().written();
    // Finds the identify byte (0x3F); the byte written just before it must be the reset byte
    // (0x45).
    const auto q7 = w.find('\x3F');
    ASSERT_NE(q7, std::string::npos);
    EXPECT_EQ(w[q7 - 1], '\x45');
    // Every field of the reply is kept in the state, and so is the whole reply.
    EXPECT_EQ(m.state.IdentityReply, Variant("OC10351"));
    EXPECT_EQ(m.state.PresenceChar, Variant("O"));
    EXPECT_EQ(m.state.ModelCode, "C");
    EXPECT_EQ(m.state.MonthCode, "5");
    EXPECT_EQ(m.state.YearDigit, 1);
}

TEST_F(Identify, AClickOnTheConnectionLampResetsTheInstrument)
{
    Main& m = loadSilent();
    serial().clearWritten();
    // A mouse click writes exactly one reset byte and nothing else.
    QTest::mouseClick(m.CWButton7, Qt::LeftButton);
    EXPECT_EQ(serial().written(), "\x45");
    // The lamp goes on showing the connection colour, so each click resets once more.
    EXPECT_FALSE(m.CWButton7->value());
    EXPECT_EQ(m.CWButton7->currentColor(), 255);
    QTest::mouseClick(m.CWButton7, Qt::LeftButton);
    EXPECT_EQ(serial().written(), "\x45\x45");
    // Setting the lamp off from code does nothing.
    m.CWButton7->setValue(true);
    serial().clearWritten();
    m.CWButton7->setValue(false);
    EXPECT_TRUE(serial().written().empty());
}

// The port opens only in the identification's own set-up (the adapter plugged in, another port
// chosen): the reset byte still reaches the instrument, before the identify byte.
struct ReopenCase
{
    const char* name;
    bool replug; // else: the instrument answers on COM11 only, and COM11 is chosen
};

class ResetOnceThePortIsOpen : public MainFixture, public ::testing::WithParamInterface<ReopenCase>
{
};

TEST_P(ResetOnceThePortIsOpen, ReachesTheInstrumentBeforeTheIdentifyByte)
{
    if (GetParam().replug)
        serial().unplug();
    else
        serial().setInstrumentPort(11);
    Main& m = load();
    // At load the port must be closed, so that the reopen path is the one under test.
    ASSERT_FALSE(serial().isOpen());
    if (GetParam().replug)
        serial().plug();
    else
        m.COMCombo->setCurrentIndex(10);
    serial().clearWritten();
    dialogs().answer(MsgResult::No);
    m.CheckCOM->fire();
    // delivered holds only what reached the instrument, so it shows the reset byte got through on
    // the freshly opened port ahead of the identify byte.
    EXPECT_EQ(serial().delivered(), "\x45\x3F");
    EXPECT_EQ(m.CWButton7->offColor(), 65380);
    // Once open, the next tick resets once.
    serial().clearWritten();
    m.CheckCOM->fire();
    // With the port already open, each tick writes the reset byte and then the identify byte
    // again.
    EXPECT_EQ(serial().written(), "\x45\x3F");
    EXPECT_EQ(serial().delivered(), "\x45\x3F");
}

INSTANTIATE_TEST_SUITE_P(Opened, ResetOnceThePortIsOpen,
                         ::testing::Values(ReopenCase{"Replug", true},
                                           ReopenCase{"OtherPort", false}),
                         [](const ::testing::TestParamInfo<ReopenCase>& info) {
                             // The case name becomes the test's suffix in listings.
                             return info.param.name;
                         });

TEST(PortFaultLines, ReasonWithTheDevicesPath)
{
    const std::string device = "/dev/ttyUSB0";
    EXPECT_EQ(PortFaultLine({PortFault::InUse, device}), "Port in use: /dev/ttyUSB0");
    EXPECT_EQ(PortFaultLine({PortFault::NoPermission, device}),
              "No permission to open /dev/ttyUSB0");
    EXPECT_EQ(PortFaultLine({PortFault::OpenFailed, device}), "Cannot open /dev/ttyUSB0");
    EXPECT_EQ(PortFaultLine({PortFault::Locked, device}), "Port locked: /dev/ttyUSB0");
    // "Hardware Not Found" says the rest.
    EXPECT_EQ(PortFaultLine({PortFault::NoDevice, device}), std::nullopt);
    EXPECT_EQ(PortFaultLine({PortFault::None, device}), std::nullopt);
    EXPECT_EQ(PortFaultAdvice({PortFault::NoPermission, device}),
              "Add the user to the group dialout, then log in again.");
    EXPECT_EQ(PortFaultAdvice({PortFault::NoDevice, device}), std::nullopt);
}

// A device that is there but would not open: the splash's line under "Hardware Not Found" and the
// COM area say why, the COM area once per change of that state.
TEST_F(Identify, PortThatWouldNotOpenSaysWhy)
{
    // Every open attempt now fails with this fault until refuseOpen is called again.
    serial().refuseOpen({PortFault::InUse, "/dev/ttyUSB0"});
    Main& m = load();
    EXPECT_EQ(splash().Model->text(), "Hardware Not Found");
    EXPECT_EQ(splash().Firmware->text(), "Port in use: /dev/ttyUSB0");
    EXPECT_EQ(m.lblSearchPort->text(),
              "Port in use: /dev/ttyUSB0\nAnother program, or another copy of this one, holds it.");
    EXPECT_EQ(m.CWButton7->offColor(), 255);

    // The same state again: a line the port search wrote meanwhile stays.
    const QString found = QStringLiteral("Oscilloscope USB interface found on COM Port 12.");
    m.lblSearchPort->setText(found);
    // A tick with an unchanged fault leaves the label alone, so text written by the port search is
    // not overwritten.
    m.CheckCOM->fire();
    EXPECT_EQ(m.lblSearchPort->text(), found);

    // A different fault counts as a change, so both the splash and the COM area are rewritten.
    serial().refuseOpen({PortFault::NoPermission, "/dev/ttyUSB0"});
    m.CheckCOM->fire();
    EXPECT_EQ(splash().Firmware->text(), "No permission to open /dev/ttyUSB0");
    EXPECT_EQ(m.lblSearchPort->text(), "No permission to open /dev/ttyUSB0\n"
                                       "Add the user to the group dialout, then log in again.");

    // The device opens: the instrument answers, and the reason goes.
    serial().refuseOpen({});
    dialogs().answer(MsgResult::No);
    m.CheckCOM->fire();
    EXPECT_EQ(m.lblSearchPort->text(), "");
    EXPECT_EQ(splash().Model->text(), "Kestrovue ");
    EXPECT_EQ(m.CWButton7->offColor(), 65380);
}

TEST_F(Identify, CalibrationQuestionOnlyOncePerFirstRun)
{
    Main& m = loadAnswering();
    m.CheckCOM->fire();
    m.CheckCOM->fire();
    // FirstRun was cleared by the answer at start-up, so later ticks that find the instrument do
    // not ask again.
    EXPECT_EQ(dialogs().requests().size(), 1u);
    EXPECT_EQ(m.CheckCOM->interval(), 3000);
}

TEST_F(Identify, NoInstrument)
{
    Main& m = loadSilent();
    EXPECT_TRUE(dialogs().requests().empty());
    // Without a reply, the watch checks at the shorter interval.
    EXPECT_EQ(m.CheckCOM->interval(), 500);
    EXPECT_EQ(m.CWButton7->offColor(), 255);
    EXPECT_EQ(splash().CWButton7->offColor(), 255);
    EXPECT_EQ(splash().Model->text(), "Hardware Not Found");
    EXPECT_EQ(splash().Firmware->text(), "");
    EXPECT_EQ(splash().Manufacture->text(), "");
    EXPECT_FALSE(splash().SplashTime->enabled());
    // FirstRun stays set, so the question is still asked once an instrument first answers.
    EXPECT_TRUE(m.global.FirstRun.toBoolean());
    // The model gains are left at 0 when no model was identified.
    EXPECT_EQ(m.global.ModelGainLo, 0.0f);
}

TEST_F(Identify, LowerCaseOIsNotAnInstrument)
{
    instrument().setIdentity("oC10351");
    Main& m = load();
    EXPECT_EQ(m.CheckCOM->interval(), 500);
    EXPECT_EQ(m.CWButton7->offColor(), 255);
    // A reply that does not pass as an instrument shows the not-supported line, with no firmware
    // line and no splash timer.
    EXPECT_EQ(splash().Model->text(), "Hardware Not Supported");
    EXPECT_EQ(splash().Firmware->text(), "");
    EXPECT_FALSE(splash().SplashTime->enabled());
}

TEST_F(Identify, RefusedModelCountsAsConnectedAndKeepsTheGains)
{
    Main& m = loadAnswering("OX10351");
    // Code X selects the Rev2 gains.
    EXPECT_EQ(m.global.ModelGainHi, m.state.GainHiRev2);
    EXPECT_EQ(splash().Model->text(), "USB Oscilloscope Rev 2");
    // Code A is in the refused table, whose entry is Keep, so the Rev2 gains from the load above
    // stay while the link still counts as connected.
    instrument().setIdentity("OA20461");
    m.CheckCOM->fire();
    EXPECT_EQ(m.CheckCOM->interval(), 3000);
    EXPECT_EQ(m.CWButton7->offColor(), 65380);
    EXPECT_EQ(splash().Model->text(), "Kestrovue R1S  Hardware Not Supported");
    EXPECT_EQ(splash().Firmware->text(), "Firmware Rev: 2.0.4");
    EXPECT_EQ(m.global.ModelGainLo, m.state.GainLoRev2);
    EXPECT_EQ(m.global.ModelGainHi, m.state.GainHiRev2);
}

TEST_F(Identify, LinkWatchFollowsTheInstrument)
{
    Main& m = loadAnswering();
    instrument().faults().silence = true;
    m.CheckCOM->fire();
    EXPECT_EQ(m.CheckCOM->interval(), 500);
    EXPECT_EQ(m.CWButton7->offColor(), 255);
    instrument().faults().silence = false;
    m.CheckCOM->fire();
    EXPECT_EQ(m.CheckCOM->interval(), 3000);
    EXPECT_EQ(m.CWButton7->offColor(), 65380);
}

TEST_F(Identify, LinkWatchIdlesWhileRunIsOn)
{
    Main& m = loadSilent();
    m.CWButton1->setValue(true);
    m.Timer1->setEnabled(false); // keep the acquisition out of this test
    instrument().faults().silence = false;
    serial().clearWritten();
    m.CheckCOM->fire();
    // While Run is on, the tick sends no identify byte and leaves the interval at the
    // not-connected value.
    EXPECT_EQ(serial().written().find('\x3F'), std::string::npos);
    EXPECT_EQ(m.CheckCOM->interval(), 500);
}

TEST_F(Identify, LinkWatchHoldsOffWhileAModalBoxIsOpen)
{
    Main& m = loadSilent();
    instrument().faults().silence = false;
    {
        // The tick fires while the guard is alive, and it neither identifies nor changes the
        // interval, even though the instrument would answer.
        ModalGuard modal;
        m.CheckCOM->fire();
    }
    EXPECT_EQ(m.CheckCOM->interval(), 500);
}

TEST_F(Identify, InstrumentPluggedInWhileTheSplashIsOpen)
{
    Main& m = loadSilent();
    ASSERT_FALSE(splash().SplashTime->enabled());
    instrument().faults().silence = false;
    // FirstRun is still set after a silent load, so the first good reply asks the calibration
    // question.
    dialogs().answer(MsgResult::No);
    m.CheckCOM->fire();
    EXPECT_EQ(splash().CWButton7->offColor(), 65380);
    EXPECT_EQ(m.CWButton7->offColor(), 65380);
    EXPECT_TRUE(splash().SplashTime->enabled());
    // Finding the instrument starts the splash's own timer, at 6000.
    EXPECT_EQ(splash().SplashTime->interval(), 6000);
    EXPECT_EQ(splash().Model->text(), "Kestrovue ");
}

TEST_F(Identify, AfterTheSplashHasClosedOnlyTheFaceShowsTheResult)
{
    Main& m = loadSilent();
    splash().CloseSplash();
    ASSERT_FALSE(m.splashLoaded());
    m.CheckCOM->setEnabled(true);
    instrument().faults().silence = false;
    dialogs().answer(MsgResult::No);
    m.CheckCOM->fire();
    EXPECT_EQ(m.CWButton7->offColor(), 65380);
    EXPECT_EQ(m.global.ModelGainLo, m.state.GainLo);
    // The firmware line is written all the same, into the window loaded again, hidden.
    ASSERT_TRUE(m.splashLoaded());
    EXPECT_FALSE(splash().isVisible());
    EXPECT_EQ(splash().Firmware->text(), "Firmware Rev: 1.0.3");
    // Model keeps its initial text, so only the firmware line is written into the reloaded window.
    EXPECT_EQ(splash().Model->text(), "Model");
    EXPECT_FALSE(splash().SplashTime->enabled());
}

} // namespace
} // namespace kv::test

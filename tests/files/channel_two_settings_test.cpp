// Channel 2's own values through the settings file: each test gives the two channels different
// values, so a line written or read from channel 1's field or control for channel 2 shows.

#include "files/default_settings.h"
#include "files/files_fixture.h"
#include "files/settings_file.h"
#include "panel/attenuators.h"
#include "panel/hardware_check_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace kv::test {
namespace {

class ChannelTwoSettings : public MainFixture
{
  protected:
    // A first start (the calibration question declined), then the file it would save.
    Main& start()
    {
        dialogs().answer(MsgResult::No);
        Main& m = load();
        dialogs().clear();
        return m;
    }
    std::vector<std::string> saveTo(const QString& name)
    {
        main().state.FilePath = path(name).toStdString();
        EXPECT_TRUE(main().settingsFile->SaveSettingsFile());
        return crlfLines(readAll(path(name)));
    }
    bool loadFrom(const QString& name, const std::vector<std::string>& lines)
    {
        writeAll(path(name), joinCrlf(lines));
        main().state.FilePath = path(name).toStdString();
        return main().settingsFile->LoadSettingsFile();
    }
    // The attenuator hardware confirmed as the user does: a press of a key asks, "Yes".
    void confirmAttenuatorHardware()
    {
        Main& m = main();
        QTest::mouseClick(m.CH1ATT, Qt::LeftButton);
        HardwareCheckDialog* dialog = m.attenuators->frm30volt();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(m.global.NoATTHardware);
    }
};

TEST_F(ChannelTwoSettings, BothChannelsPointersSurviveASaveAndLoad)
{
    Main& m = start();
    m.CWSlide4->setPointerValue(1, 40);  // CH1's zero line
    m.CWSlide4->setPointerValue(2, -60); // CH2's
    m.CWSlide3->setPointerValue(1, 25);  // CH1's trigger pointer
    m.CWSlide3->setPointerValue(2, -80); // CH2's
    const auto lines = saveTo(QStringLiteral("pointers.set"));
    ASSERT_EQ(lines.size(), 64u);
    const std::pair<int, const char*> written[] = {
        {37, " 40 "}, {38, "-60 "}, {39, " 25 "}, {40, "-80 "}};
    for (const auto& [line, text] : written)
        EXPECT_EQ(lines[std::size_t(line - 1)], text) << "line " << line;
    for (int pointer : {1, 2}) {
        m.CWSlide4->setPointerValue(pointer, 0);
        m.CWSlide3->setPointerValue(pointer, 0);
    }
    ASSERT_TRUE(loadFrom(QStringLiteral("pointers.set"), lines));
    EXPECT_EQ(m.CWSlide4->pointerValue(1), 40);
    EXPECT_EQ(m.CWSlide4->pointerValue(2), -60);
    EXPECT_EQ(m.CWSlide3->pointerValue(1), 25);
    EXPECT_EQ(m.CWSlide3->pointerValue(2), -80);
}

// Line 59 holds CH1's attenuation (40: the factor 2), line 60 CH2's (30: the factor 1.5); CH2's
// key then switches with CH2's own value.
TEST_F(ChannelTwoSettings, ChannelTwoAttenuationComesFromItsOwnLineAndKey)
{
    Main& m = start();
    auto lines = saveTo(QStringLiteral("plain.set"));
    lines[59 - 1] = " 40 ";
    lines[60 - 1] = " 30 ";
    ASSERT_TRUE(loadFrom(QStringLiteral("attenuated.set"), lines));
    EXPECT_EQ(m.global.ATTFactorCH1, 2.0f);
    EXPECT_EQ(m.global.ATTFactorCH2, 1.5f);
    EXPECT_EQ(m.LEDATT1->offColor(), 0x00FF00);
    EXPECT_EQ(m.LEDATT2->offColor(), 0x0000FF);
    EXPECT_EQ(m.CH2ATT->offText(), QStringLiteral("30 Attenuation"));
    EXPECT_NE(m.CH1ATT->offText(), QStringLiteral("30 Attenuation"));
    EXPECT_EQ(m.state.ATTValueCH1, 2.0f);
    EXPECT_EQ(m.state.ATTValueCH2, 1.5f);

    confirmAttenuatorHardware(); // the press on CH1's key only asked
    EXPECT_EQ(m.global.ATTFactorCH1, 2.0f);
    QTest::mouseClick(m.CH2ATT, Qt::LeftButton); // off
    EXPECT_EQ(m.global.ATTFactorCH2, 1.0f);
    QTest::mouseClick(m.CH2ATT, Qt::LeftButton); // on again, with CH2's 1.5
    EXPECT_EQ(m.global.ATTFactorCH2, 1.5f);
    EXPECT_EQ(m.LEDATT2->offColor(), 0x0000FF);
    EXPECT_EQ(m.global.ATTFactorCH1, 2.0f);
    const auto saved = saveTo(QStringLiteral("again.set"));
    EXPECT_EQ(saved[59 - 1], " 40 ");
    EXPECT_EQ(saved[60 - 1], " 30 ");
}

// The factory settings give each key the 30 V attenuation: CH2's key switches CH2 to 1.5.
TEST_F(ChannelTwoSettings, DefaultSettingsGiveChannelTwosKeyItsOwnValue)
{
    Main& m = start();
    dialogs().answer(MsgResult::Yes).answer(MsgResult::No);
    m.CWButton27->setValue(true);
    EXPECT_EQ(m.state.ATTValueCH2, 1.5f);
    confirmAttenuatorHardware();
    QTest::mouseClick(m.CH2ATT, Qt::LeftButton);
    EXPECT_TRUE(m.global.ATTOnCH2);
    EXPECT_EQ(m.global.ATTFactorCH2, 1.5f);
    EXPECT_EQ(m.LEDATT2->offColor(), 0x0000FF);
    EXPECT_EQ(m.LEDATT2b->offColor(), 0x0000FF);
    EXPECT_FALSE(m.global.ATTOnCH1);
    EXPECT_EQ(m.global.ATTFactorCH1, 1.0f);
}

// A file with CH1 at 5 V/div and CH2 at 200 mV/div, both on, CH2 selected, its captions
// stale: each caption names its own channel's setting.
TEST_F(ChannelTwoSettings, LoadedCaptionsNameEachChannelsOwnSetting)
{
    Main& m = start();
    auto lines = saveTo(QStringLiteral("plain.set"));
    lines[12 - 1] = "1";
    lines[13 - 1] = "0";
    lines[14 - 1] = " 6 ";
    lines[15 - 1] = " 2 ";
    lines[16 - 1] = " 5 ";
    lines[17 - 1] = " 0.2 ";
    lines[20 - 1] = "0001";
    lines[21 - 1] = "0001";
    lines[31 - 1] = " 2 ";
    lines[34 - 1] = " 2 ";
    lines[44 - 1] = "1V";
    lines[45 - 1] = "1V";
    ASSERT_TRUE(loadFrom(QStringLiteral("both.set"), lines));
    EXPECT_EQ(m.PeriodVAL->text(), QStringLiteral("5V"));
    EXPECT_EQ(m.PeriodVAL2->text(), QStringLiteral("200mV"));
    EXPECT_EQ(m.CWKnob1->position(), 2);
    const auto saved = saveTo(QStringLiteral("again.set"));
    EXPECT_EQ(saved[44 - 1], "5V");
    EXPECT_EQ(saved[45 - 1], "200mV");
}

} // namespace
} // namespace kv::test

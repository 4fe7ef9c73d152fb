/*
 * Checks the nine-byte command frame and the helpers that build it. RecordingSerial stands in for
 * the port: it keeps every byte written and a log of each call, and it never returns anything to
 * read. Header fills s.HeaderBytes as decimal texts from the scope state. SendCommandFrame then
 * writes those texts as bytes. The tests trace single fields of the frame into those texts, and
 * check fBinToDec, the clamping in headerByteValue, and the order of calls in Reset1.
 */
#include "link/rules/command_frame.h"
#include "platform/rules/serial_control.h"
#include "state/scope_state.h"
#include "support/start_up_values.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

// Records what is written; reads nothing.
class RecordingSerial : public SerialControl
{
  public:
    // Every overridden call is logged in the order it was made, so the sequencing test can compare
    // the whole list at once; written keeps only the bytes.
    std::vector<std::string> calls;
    std::vector<std::uint8_t> written;
    void PortNumber(int n) override { calls.push_back("PortNumber " + std::to_string(n)); }
    int PortNumber() const override { return 0; }
    void ReplyLength(int) override {}
    void WriteByte(std::uint8_t b) override
    {
        written.push_back(b);
        calls.push_back("WriteByte " + std::to_string(b));
    }
    // Nothing can be read back, so these tests see only what the frame code writes.
    std::string ReadBytes(int) override { return {}; }
    std::int16_t BytesWaiting() override { return 0; }
    void FlushInput() override { calls.push_back("FlushInput"); }
    void PortSetup() override { calls.push_back("PortSetup"); }
    void PortReset() override { calls.push_back("PortReset"); }
};

using test::startUpFrameState;

TEST(CommandFrame, StartUpSettingsGiveTheKnownFrame)
{
    ScopeState s = startUpFrameState();
    RecordingSerial serial;
    // Besides writing the bytes, the call leaves HeaderBytes holding them as decimal text: 0xAA is
    // "170" and 0x80 is "128".
    SendCommandFrame(s, serial, 1);
    const std::vector<std::uint8_t> expected{0xAA, 0x80, 0x30, 0x14, 0x02, 0xF0, 0x05, 0xEF, 0x03};
    EXPECT_EQ(serial.written, expected);
    EXPECT_EQ(s.HeaderBytes[0], "170");
    EXPECT_EQ(s.HeaderBytes[1], "128");
}

TEST(CommandFrame, TriggerLevelByteIs255MinusTheLevelOfTheSelectedSource)
{
    struct Case
    {
        double level;
        int source;
        const char* byte1;
    };
    // Byte one is rounded to the nearest whole number: 255 - 100.4 = 154.6 gives "155", and 255 -
    // 27.5 = 227.5 gives "228".
    const Case cases[] = {{0, 1, "255"},     {255, 1, "0"}, {127, 1, "128"},
                          {100.4, 1, "155"}, {0, 2, "255"}, {27.5, 2, "228"}};
    for (const Case& c : cases) {
        ScopeState s = startUpFrameState();
        (c.source == 1 ? s.TrigLevelCH1 : s.TrigLevelCH2) = c.level;
        // Header is called on its own here, which updates the texts without touching any port.
        Header(s, c.source);
        EXPECT_EQ(s.HeaderBytes[1], c.byte1) << c.level << " source " << c.source;
    }
}

TEST(CommandFrame, ExternalSourceKeepsByteOne)
{
    ScopeState s = startUpFrameState();
    // Byte one is preset to "0" so that the check below can show source 3 leaves it untouched.
    s.HeaderBytes[1] = "0";
    s.ExtTrigBit = 1;
    s.TrigSlopeBits = "00";
    Header(s, 3);
    EXPECT_EQ(s.HeaderBytes[1], "0");
    // 66 is 0b01000010: bit 6, plus 010 in the low three bits.
    EXPECT_EQ(s.HeaderBytes[4], "66"); // bit 6 external + tail 010
    EXPECT_EQ(s.HeaderBytes[2], "0");
}

TEST(CommandFrame, FastModeAndChannelBitsEnterByteFour)
{
    ScopeState s = startUpFrameState();
    s.FastModeBit = 1;
    s.FastChannelBits = "10";
    Header(s, 1);
    // The expected byte is written in binary so each field can be matched bit by bit; it is
    // compared as decimal text, "42".
    EXPECT_EQ(s.HeaderBytes[4], std::to_string(0b00101010));
}

TEST(CommandFrame, RangeAndEnableBitsEnterByteTwo)
{
    ScopeState s = startUpFrameState();
    s.CH2RangeBit = "1";
    s.CH1RangeBit = "1";
    s.TrigSlopeBits = "00";
    s.CH1EnableBits = "0001";
    Header(s, 1);
    // 0b11000001 is 193: the two range bits take the top two places, slope "00" the next two, and
    // enable "0001" the low four.
    EXPECT_EQ(s.HeaderBytes[2], std::to_string(0b11000001));
}

TEST(FBinToDec, JoinsLeftmostFirst)
{
    const std::string bits = "00110000";
    EXPECT_EQ(fBinToDec(bits), 48);
    EXPECT_EQ(bits, "00110000"); // the caller's text is left as it was
    EXPECT_EQ(fBinToDec("10000000"), 128);
    EXPECT_EQ(fBinToDec(""), 0);
    // Any character other than '1' counts as 0, so "1x1" reads as 101, which is 5.
    EXPECT_EQ(fBinToDec("1x1"), 5);
    // Of a text longer than 32 characters, the rightmost 32 count.
    EXPECT_EQ(fBinToDec("1" + std::string(31, '0') + "1"), 1);
}

TEST(CommandFrame, OutOfRangeHeaderTextsAreSentAsTheNearestByte)
{
    // Texts are clamped into 0..255, and a text that is not a number is sent as 0.
    EXPECT_EQ(headerByteValue("300"), 255);
    EXPECT_EQ(headerByteValue("-4"), 0);
    EXPECT_EQ(headerByteValue("garbage"), 0);
    EXPECT_EQ(headerByteValue("239"), 239);
}

TEST(CommandFrame, Reset1SendsTheResetByteThenReinitialisesThePort)
{
    RecordingSerial serial;
    Reset1(serial);
    // The reset byte 69 (0x45) is written first; the port is then reset, and only after that set
    // up again.
    const std::vector<std::string> expected{"WriteByte 69", "PortReset", "PortSetup"};
    EXPECT_EQ(serial.calls, expected);
}

} // namespace
} // namespace kv

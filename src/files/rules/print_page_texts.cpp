/*
 * Builds the text lines of a printed page from a set of read-out strings. ComposePrintPage fills a
 * PrintPageTexts from a PrintReadouts, joining fixed labels to each value through small helpers
 * for the cursor, voltage, RMS and frequency lines. WidestPrintReadouts gives a PrintReadouts
 * holding the widest text each field can take, and it is composed like any other. Knob and switch
 * positions are turned into words here, and a position out of range gives empty text.
 */
#include "files/rules/print_page_texts.h"

#include "display/rules/cursor_readout.h"
#include "display/rules/value_format.h"

#include <array>

namespace kv {

namespace {

// Positions 1 and 2 name the channels and 3 the external input; any other position gives an empty
// string, so the trigger line then reads "... edge of  at ...".
QString triggerSourceText(int position)
{
    switch (position) {
    case 1:
        return QStringLiteral("CH1");
    case 2:
        return QStringLiteral("CH2");
    case 3:
        return QStringLiteral("External");
    default:
        return {};
    }
}

// Fills only the labels the cursor style uses, and the rest stay as the default-constructed
// PrintPageTexts left them: style 0 fills the voltage labels, 1 the time labels, 2 both.
void setCursorTexts(const PrintReadouts& r, PrintPageTexts& t)
{
    const bool times = r.cursorStyle == 1 || r.cursorStyle == 2;
    const bool volts = r.cursorStyle == 0 || r.cursorStyle == 2;
    if (times) {
        t.lblcur1T = QStringLiteral("Cursor A: ") + r.lblXpos;
        t.lblcur2t = QStringLiteral("Cursor B: ") + r.lblXPos2;
        // The delta label's padding differs by one blank between style 1 and style 2.
        t.lblcurDT =
            (r.cursorStyle == 2 ? QStringLiteral("   Delta: ") : QStringLiteral("    Delta: ")) +
            r.lblXDelta;
        t.lblcurFreq = QStringLiteral("      Freq: ") + r.lblFRQMain;
    }
    if (volts) {
        t.lblcur1V = QStringLiteral("Cursor A: ") + r.lblYPos;
        t.lblcur2V = QStringLiteral("Cursor B: ") + r.lblYpos2;
        t.lblcurDV = QStringLiteral("    Delta: ") + r.lblYDelta;
    }
}

QString voltLine(const QString& max, const QString& min, const QString& p2p)
{
    return QStringLiteral("Max Voltage: ") + max + QStringLiteral("    Min Voltage: ") + min +
           QStringLiteral("    Peak to Peak: ") + p2p;
}

QString rmsLine(const QString& rms, const QString& mean)
{
    return QStringLiteral("true RMS Voltage: ") + rms + QStringLiteral("    Mean Voltage: ") + mean;
}

// `number` is read as a NUL-terminated Latin-1 string, but `unit` by its size, so the string_view
// need not end in NUL.
QString withUnit(const char* number, std::string_view unit)
{
    return QString::fromLatin1(number) + QString::fromLatin1(unit.data(), int(unit.size()));
}

QString frequencyLine(const QString& frequency, const QString& period)
{
    return QStringLiteral("Frequency: ") + frequency + QStringLiteral("    Period: ") + period;
}

} // namespace

QString PrintTimeDivText(int position)
{
    static const std::array<const char*, 14> texts = {
        "50us / DIV",  "100us / DIV", "200us / DIV", "500us / DIV", "1ms / DIV",
        "2ms / DIV",   "5ms / DIV",   "10ms / DIV",  "20ms / DIV",  "50ms / DIV",
        "100ms / DIV", "200ms / DIV", "500s / DIV",  "1 s / DIV"};
    // Positions count from 1: position 1 gives texts[0], "50us / DIV", and 14 gives the last; 0,
    // negatives and anything above 14 give an empty string.
    if (position < 1 || position > int(texts.size()))
        return {};
    return QString::fromLatin1(texts[std::size_t(position - 1)]);
}

PrintReadouts WidestPrintReadouts()
{
    PrintReadouts r;
    r.cursorStyle = 2;      // paired: every cursor label is filled
    r.timeDivPosition = 11; // "100ms / DIV"
    r.risingEdge = false;   // "Falling"
    r.triggerSource = 3;    // "External"
    // Cursor times and voltages are cut to five characters ("-1350", "999.0", "-1.97"), then
    // take their unit: of each kind, the widest text the cursor read-outs write.
    r.lblXpos = r.lblXPos2 = r.lblXDelta = withUnit("-8888", TimeUnitMilli);
    // The frequency as the cursors and the read-outs format it: 88800 Hz gives "88.8KHz".
    r.lblFRQMain = QString::fromStdString(Format_Frequency(Variant(88800.0)).value_or(""));
    r.lblYPos = r.lblYpos2 = r.lblYDelta = withUnit("888.8", VoltUnitMilli);
    r.lblTrg = QStringLiteral("-88.8 V");
    r.TimeVal = QStringLiteral("500K s/S");
    r.PeriodVAL = r.PeriodVAL2 = QStringLiteral("Autoscale");
    // Every voltage read-out of both channels takes the same widest text.
    for (QString* volts : {&r.Max1, &r.Min1, &r.P2P1, &r.RMS1, &r.Mean1, &r.Max2, &r.Min2, &r.P2P2,
                           &r.RMS2, &r.Mean2})
        *volts = QStringLiteral("-88.8 V");
    // The channel frequencies reuse the cursor frequency text formatted above.
    r.Frq1 = r.Frq2 = r.lblFRQMain;
    r.Prd1 = r.Prd2 = QStringLiteral("88.8 mS");
    return r;
}

PrintPageTexts ComposePrintPage(const PrintReadouts& r)
{
    PrintPageTexts t;
    setCursorTexts(r, t);
    // Worked out once and put on both channel lines, which share one time/div text.
    const QString timeDiv = PrintTimeDivText(r.timeDivPosition);
    t.lblCH1 = QStringLiteral("CH1: ") + r.PeriodVAL + QStringLiteral("/ DIV    ") + timeDiv;
    const QString edge = r.risingEdge ? QStringLiteral("Rising") : QStringLiteral("Falling");
    // With risingEdge false, source 3 and lblTrg "-88.8 V" this reads "Triggered on the Falling
    // edge of External at -88.8 V".
    t.lblTrg = QStringLiteral("Triggered on the ") + edge + QStringLiteral(" edge of ") +
               triggerSourceText(r.triggerSource) + QStringLiteral(" at ") + r.lblTrg;
    t.lblAcq = r.TimeVal;
    t.lblVlt = voltLine(r.Max1, r.Min1, r.P2P1);
    t.lblRMS = rmsLine(r.RMS1, r.Mean1);
    t.lblFeq = frequencyLine(r.Frq1, r.Prd1);
    t.lblCH2 = QStringLiteral("CH2: ") + r.PeriodVAL2 + QStringLiteral("/ DIV    ") + timeDiv;
    t.lblVlt2 = voltLine(r.Max2, r.Min2, r.P2P2);
    t.lblRMS2 = rmsLine(r.RMS2, r.Mean2);
    t.lblFeq2 = frequencyLine(r.Frq2, r.Prd2);
    return t;
}

} // namespace kv

#include "files/settings_file.h"

#include "controls/cw_button.h"
#include "controls/cw_graph.h"
#include "controls/cw_knob.h"
#include "controls/cw_slide.h"
#include "controls/cw_timer.h"
#include "controls/picture_box.h"
#include "display/cursors.h"
#include "files/atomic_write.h"
#include "files/file_messages.h"
#include "files/rules/text_lines.h"
#include "panel/channels.h"
#include "panel/horizontal_position.h"
#include "panel/trigger_level.h"
#include "panel/trigger_source.h"
#include "platform/rules/com_port_map.h"
#include "platform/services.h"
#include "state/channel_fields.h"
#include "state/colours.h"
#include "state/names.h"
#include "state/timebase_table.h"
#include "state/voltsdiv_table.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <variant>

namespace kv {

// ---- Conversions of the loader -----------------------------------------------------------------

namespace {

// Thrown where a value cannot be applied: the load ends at that step.
struct LoadStop
{
};

double number(const std::string& line)
{
    const auto value = parseNumberText(line);
    if (!value)
        throw LoadStop{};
    return *value;
}

double number(const Variant& value)
{
    const auto n = value.tryNumber();
    if (!n || !std::isfinite(*n))
        throw LoadStop{};
    return *n;
}

template <class Value> int whole(const Value& value)
{
    const auto n = roundToInt32(number(value));
    if (!n)
        throw LoadStop{};
    return *n;
}

int inRange(int value, int lowest, int highest)
{
    if (value < lowest || value > highest)
        throw LoadStop{};
    return value;
}

bool boolean(const std::string& line)
{
    const auto flag = parseBooleanText(line);
    if (!flag)
        throw LoadStop{};
    return *flag;
}

float single(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        throw LoadStop{};
    return float(value);
}

int colourOfLine(const std::string& line)
{
    return inRange(whole(line), 0, 0xFFFFFF);
}

// A pointer value kept within the slide's axis.
void setPointer(CwSlide* slide, int pointer, const std::string& line)
{
    const double lo = std::min(slide->axisMinimum(), slide->axisMaximum());
    const double hi = std::max(slide->axisMinimum(), slide->axisMaximum());
    slide->setPointerValue(pointer, std::clamp(number(line), lo, hi));
}

void setKnob(CwKnob* knob, int position)
{
    knob->setPosition(inRange(position, 1, knob->positionCount()));
}

void setSlidePosition(CwSlide* slide, int position)
{
    slide->setPosition(inRange(position, 1, slide->positionCount()));
}

void setPointerVisible(CwSlide* slide, const QString& name, bool visible)
{
    slide->setPointerVisible(slide->pointerIndex(name), visible);
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// ---- Group -------------------------------------------------------------------------------------

SettingsFile::SettingsFile(ScopeState& state, GlobalV& global, const Controls& controls,
                           Dialogs& dialogs, const QString& programFolder, Cursors& cursors,
                           TriggerLevel& triggerLevel, TriggerSource& triggerSource,
                           HorizontalPosition& horizontalPosition, Channels& channels)
    : state_(state), global_(global), ui(controls), dialogs_(dialogs), cursors_(cursors),
      triggerLevel_(triggerLevel), triggerSource_(triggerSource),
      horizontalPosition_(horizontalPosition), channels_(channels), autosavePlace_(programFolder)
{
    connect(ui.CWButton20, &CwButton::valueChanged, this,
            [this](bool v) { CWButton20_ValueChanged(v); });
    connect(ui.CWButton28, &CwButton::valueChanged, this,
            [this](bool v) { CWButton28_ValueChanged(v); });
    connect(ui.mnuFLoad, &QAction::triggered, this, [this] { mnuFLoad_Click(); });
    connect(ui.mnuFSave, &QAction::triggered, this, [this] { mnuFSave_Click(); });
}

SettingsFile::ChannelControls SettingsFile::channelControls(int channel) const
{
    const AttenuationControls& att = ui.attenuation;
    if (channel == 1)
        return {ui.CH1Button,
                ui.LED1,
                ui.CWButton22,
                ui.mnuC1,
                ui.PeriodVAL,
                att.CH1ATT,
                {att.LEDATT1, att.LEDATT1b}};
    return {ui.CH2Button,
            ui.LED2,
            ui.CWButton25,
            ui.mnuC2,
            ui.PeriodVAL2,
            att.CH2ATT,
            {att.LEDATT2, att.LEDATT2b}};
}

// ---- Writing -----------------------------------------------------------------------------------

void SettingsFile::selectLitChannel()
{
    if (global_.ActiveChannel.toNumber() != ReferenceChannel)
        return;
    ui.LED5->setValue(false);
    CwButton* button = ui.LED2->value() ? ui.CH2Button : ui.LED1->value() ? ui.CH1Button : nullptr;
    if (!button)
        return;
    // Selected as a press of its button selects it, so the face agrees: the indicator names
    // it, the volts/div knob shows its setting and works again, its trace is the wide one.
    button->setValue(true);
    button->setValue(false);
}

StatementItem SettingsFile::faceValue(SettingsFace face) const
{
    using F = SettingsFace;
    switch (face) {
    case F::CWSlide5Position:
        return ui.CWSlide5->position();
    case F::CWButton12Value:
        return ui.CWButton12->value();
    case F::CWButton13Value:
        return ui.CWButton13->value();
    case F::CWButton4Value:
        return ui.CWButton4->value();
    case F::CH1ButtonValue:
        return ui.CH1Button->value();
    case F::CH2ButtonValue:
        return ui.CH2Button->value();
    case F::CWSlide2Position:
        return ui.CWSlide2->position();
    case F::CWKnob2Position:
        return ui.CWKnob2->position();
    case F::CWSlide4Pointer1:
        return ui.CWSlide4->pointerValue(1);
    case F::CWSlide4Pointer2:
        return ui.CWSlide4->pointerValue(2);
    case F::CWSlide3Pointer1:
        return ui.CWSlide3->pointerValue(1);
    case F::CWSlide3Pointer2:
        return ui.CWSlide3->pointerValue(2);
    case F::CWSlide6Pointer1:
        return ui.CWSlide6->pointerValue(1);
    case F::CWButton5OffColor:
        return ui.CWButton5->offColor();
    case F::CWButton6OffColor:
        return ui.CWButton6->offColor();
    case F::PeriodVALText:
        return ui.PeriodVAL->text().toStdString();
    case F::PeriodVAL2Text:
        return ui.PeriodVAL2->text().toStdString();
    case F::COMComboIndex:
        return ui.COMCombo->currentIndex();
    }
    return {};
}

SettingsValues SettingsFile::currentValues() const
{
    SettingsValues values;
    for (const SettingsLineRow& row : SettingsLines) {
        const SettingsFace* face = std::get_if<SettingsFace>(&row.value);
        values[std::size_t(row.line - 1)] =
            face ? faceValue(*face) : SettingsStateValue(row.value, state_, global_);
    }
    return values;
}

QString SettingsFile::savePath() const
{
    return autosavePlace_.savePath(QString::fromStdString(state_.FilePath));
}

void SettingsFile::prepareSave()
{
    global_.FirstRun = Variant(false);
    selectLitChannel();
}

WriteFailure SettingsFile::autosaveFolderFailure(const QString& path) const
{
    if (!autosavePlace_.isAutosaveFile(path))
        return std::nullopt;
    const QString folder = QFileInfo(path).absolutePath();
    // Made step by step, so the reason is that of the step that failed.
    QString made;
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(made);
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            return QStringLiteral("The folder ") + made +
                   QStringLiteral(" could not be created: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
    }
    return std::nullopt;
}

bool SettingsFile::SaveSettingsFile(QString* reason)
{
    prepareSave();
    const std::string bytes = SettingsFileText(currentValues(), systemDecimalSeparator());
    const QString path = savePath();
    WriteFailure failure =
        path.isEmpty() ? WriteFailure(QStringLiteral(
                             "The file there could not be read, nor moved aside, and is kept."))
                       : autosaveFolderFailure(path);
    if (!failure)
        failure = WriteFileAtomically(path, bytes);
    if (failure && reason)
        *reason = *failure;
    return !failure;
}

void SettingsFile::SaveAtExit(bool tell)
{
    // Another running copy owns the file: its set-up stays, as this copy told at its start.
    if (!autosaveClaim_.sharedWith().isEmpty() &&
        QString::fromStdString(state_.FilePath) == autosaveClaim_.sharedWith()) {
        prepareSave();
        return;
    }
    QString reason;
    if (SaveSettingsFile(&reason) || exitFailureTold_ || !tell)
        return;
    exitFailureTold_ = true;
    const QString path = savePath();
    reportSaveFailure(path.isEmpty() ? QString::fromStdString(state_.FilePath) : path, reason);
}

SettingsFile::SaveOutcome SettingsFile::saveAsking(const QString& path)
{
    if (!ConfirmOverwrite(dialogs_, path))
        return SaveOutcome::Declined;
    QString reason;
    if (SaveSettingsFile(&reason))
        return SaveOutcome::Written;
    reportSaveFailure(path, reason);
    return SaveOutcome::Failed;
}

void SettingsFile::reportSaveFailure(const QString& path, const QString& reason)
{
    dialogs_.MsgBox(QStringLiteral("The settings file could not be saved:\r\n") + path +
                        QStringLiteral("\r\n") + reason,
                    MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Save Settings"));
}

bool SettingsFile::FileRepExistsSET(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    saveAsking(path);
    return existed;
}

// ---- Reading -----------------------------------------------------------------------------------

namespace {

// The file's lines when it can be read and passes the check; else nullopt and why.
std::optional<SettingsFileContent> readChecked(const QString& path, FileRefusal& refusal)
{
    // Only the head that holds lines 1 to 64 is read; what follows them is not looked at.
    QString reason;
    const auto bytes = ReadFileHead(path, MaxSettingsFileBytes, &reason);
    if (!bytes) {
        refusal = {0, reason, true};
        return std::nullopt;
    }
    SettingsFileContent content = ParseSettingsFileText(*bytes);
    if (const auto fault = CheckSettingsFile(content)) {
        refusal = *fault;
        return std::nullopt;
    }
    return content;
}

// Whether `path` names a regular file once links are followed.
bool isRegularFile(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool SettingsFile::FileRepExistsAST(const QString& path)
{
    // A copy that shares the file with another running copy still starts from it.
    autosaveClaim_.claim(path);
    if (const auto content = autosavePlace_.startContent(path, readChecked))
        return applyContent(*content);
    ui.Options->setVisible(true);
    ui.CheckCOM->setEnabled(true);
    return false;
}

void SettingsFile::TellKeptAutosave()
{
    const QString notice = autosavePlace_.takeNotice();
    if (notice.isEmpty())
        return;
    dialogs_.MsgBox(notice, MsgButtons::OK, MsgIcon::Exclamation, AppTitle);
}

void SettingsFile::TellSharedAutosave()
{
    const QString& shared = autosaveClaim_.sharedWith();
    if (shared.isEmpty() || std::exchange(sharedTold_, true))
        return;
    dialogs_.MsgBox(QStringLiteral("Another copy of Kestrovue is running and keeps its settings "
                                   "in\r\n") +
                        shared +
                        QStringLiteral("\r\nThis copy does not save its settings there when it "
                                       "ends, so the other copy's settings are kept. To keep "
                                       "this copy's settings, use Save Settings."),
                    MsgButtons::OK, MsgIcon::Exclamation, AppTitle);
}

bool SettingsFile::LoadSettingsFile()
{
    const QString path = QString::fromStdString(state_.FilePath);
    FileRefusal refusal;
    const auto content = readChecked(path, refusal);
    if (!content) {
        ReportLoadRefusal(dialogs_, QStringLiteral("an oscilloscope setup file"), path,
                          refusal.reason, QStringLiteral("Load Settings"));
        return false;
    }
    return applyContent(*content);
}

bool SettingsFile::applyContent(const SettingsFileContent& content)
{
    StoreSettingsFields(content, state_, global_);
    // The check has passed every value that a step converts, so the steps run to the end; the
    // catch is the guard of a conversion the check does not cover (LoadStop, the loader's own).
    try {
        apply(content);
        return true;
    } catch (const LoadStop&) {
    }
    return false;
}

void SettingsFile::apply(const SettingsFileContent& c)
{
    namespace L = SettingsLine;
    ScopeState& s = state_;
    // The fields stored from the file are in place: every handler that the steps below run by
    // setting a control reads them. A line that cannot be converted ends the load at its step.
    // Gains and plot scales; an empty gain line (a file of the older kind) takes its default.
    const auto gain = [&](int line, float fallback) {
        return c.line(line).empty() ? fallback : single(number(c.line(line)));
    };
    s.GainLo = gain(L::GainLo, 1.0f);
    s.GainHi = gain(L::GainHi, 1.0f);
    s.GainLoRev2 = gain(L::GainLoRev2, 1.0f);
    s.GainHiRev2 = gain(L::GainHiRev2, 1.0196081f);
    s.PlotScaleCH1 = number(c.line(L::PlotScaleCH1));
    s.PlotScaleCH2 = number(c.line(L::PlotScaleCH2));
    // The port list's own handler selects the port.
    ui.COMCombo->setCurrentIndex(inRange(whole(c.line(L::COMIndex)), -1, ui.COMCombo->count() - 1));
    // Cursor colours, each on its button, its read-out swatch and its placement button.
    cursors_.ShowColourOnButtons(names::CursorA, colourOfLine(c.line(L::CursorAColor)));
    cursors_.ShowColourOnButtons(names::CursorB, colourOfLine(c.line(L::CursorBColor)));
    // Pointers and the time/div knob (its handler sets the time base), then the horizontal
    // trigger marker by the stored trigger position.
    applyPointers(c);
    s.FramePlotted = boolean(c.line(L::FramePlotted));
    setKnob(ui.CWKnob2, whole(c.line(L::TimeDiv)));
    horizontalPosition_.HTrigPos();
    // The trigger source, then the trigger level worked out anew from the pointers set above.
    applyTrigSource(c);
    triggerLevel_.TrigLevelOffset();
    triggerLevel_.TrigLevel();
    // The volts/div knob at the stored index; its handler sets the selected channel's volts/div,
    // range and plot scale.
    ui.CWKnob1->setEnabled(true);
    setKnob(ui.CWKnob1, whole(s.VdivIndex));
    // The trigger edge and mode, the acquisition mode and the mouse action, each through its
    // handler as a press would; the frame's mode bit follows the mode switch.
    ui.CWButton12->setValue(boolean(c.line(L::TrigEdge)));
    const bool autoMode = boolean(c.line(L::TrigMode));
    ui.CWButton13->setValue(autoMode);
    s.TrigModeBit = autoMode ? "1" : "0";
    ui.CWButton4->setValue(boolean(c.line(L::AcquireMode)));
    setSlidePosition(ui.CWSlide2, whole(c.line(L::CursorAction)));
    // The channels: their switches, then what their handlers left is set to the file's state
    // (indicators, lamps, the selected channel, captions); the view is centred whatever line 41
    // held.
    applyChannel(1, c);
    applyChannel(2, c);
    applyActiveChannel();
    applyEnableBits();
    ui.CWSlide6->setPointerValue(1, 750);
    applyCaptions();
    // The tip and hardware-check switches, then the attenuation: the factors of lines 59 and 60,
    // then the captions of a factor other than 1 and 2.
    global_.ShowRefTip = boolean(c.line(L::ShowRefTip));
    global_.ShowHardwareCheck = boolean(c.line(L::ShowHardwareCheck));
    applyAttenuation(1, c.line(L::ATTCH1));
    applyAttenuation(2, c.line(L::ATTCH2));
    state_.ATTValueCH1 = 2.0f;
    state_.ATTValueCH2 = 2.0f;
    applyAttenuationText(1);
    applyAttenuationText(2);
}

void SettingsFile::applyPointers(const SettingsFileContent& c)
{
    namespace L = SettingsLine;
    setPointer(ui.CWSlide4, 1, c.line(L::VPosCH1));
    setPointer(ui.CWSlide4, 2, c.line(L::VPosCH2));
    setPointer(ui.CWSlide3, 1, c.line(L::TrigPointer1));
    setPointer(ui.CWSlide3, 2, c.line(L::TrigPointer2));
    setPointer(ui.CWSlide6, 1, c.line(L::HorizontalView));
}

void SettingsFile::applyTrigSource(const SettingsFileContent& c)
{
    setSlidePosition(ui.CWSlide5, whole(c.line(SettingsLine::TrigSourcePosition)));
    const int position = ui.CWSlide5->position();
    if (position == 1 || position == 2) {
        applyTriggerChannel(position);
        return;
    }
    if (position == 3)
        triggerSource_.ApplyExternalSource();
}

void SettingsFile::applyTriggerChannel(int channel)
{
    triggerSource_.ApplyChannelSource(channel);
    triggerSource_.ShowTriggerPointer(channel, TrigCursorShow::UntilTimer);
}

void SettingsFile::applyChannel(int channel, const SettingsFileContent& c)
{
    const bool first = channel == 1;
    const ChannelControls twin = channelControls(channel);
    twin.button->setValue(
        boolean(c.line(first ? SettingsLine::CH1Button : SettingsLine::CH2Button)));
    if (channelState(state_, channel).EnableBits != "0001")
        return;
    twin.indicator->setVisible(true);
    twin.indicator->setOffColor(first ? colour::Blue : colour::Red);
    twin.menuItem->setChecked(true);
    twin.caption->setVisible(true);
    twin.caption->setText(text(c.line(first ? SettingsLine::PeriodVAL : SettingsLine::PeriodVAL2)));
    ui.CWGraph1->setPlotVisible(names::channelPlot(channel), true);
    setPointerVisible(ui.CWSlide4, names::VCH1, true);
    setPointerVisible(ui.CWSlide4, names::VCH2, true);
    setPointerVisible(ui.CWSlide4, names::VREF1, false);
    // Lights the other channel's lamp yellow; the enable bits switch it off again if needed.
    CwButton* otherLed = channelControls(first ? 2 : 1).led;
    otherLed->setValue(true);
    otherLed->setOnColor(colour::Yellow);
    cursors_.Cursor();
}

void SettingsFile::applyActiveChannel()
{
    const double active = number(global_.ActiveChannel);
    if (active != 1 && active != 2)
        return;
    const bool first = active == 1;
    CwButton* led = channelControls(first ? 1 : 2).led;
    led->setOnColor(colour::Green);
    led->setValue(true);
    channels_.ShowSelected(first ? 1 : 2);
}

void SettingsFile::applyEnableBits()
{
    const bool off1 = state_.CH1EnableBits == "0000";
    const bool off2 = state_.CH2EnableBits == "0000";
    if (off1)
        ui.LED1->setValue(false);
    if (off2)
        ui.LED2->setValue(false);
    if (off1 && off2) {
        ui.CWKnob1->setEnabled(false);
        ui.CHDISP->setVisible(false);
    }
}

void SettingsFile::applyCaptions()
{
    const auto caption = [](const Variant& index) -> const char* {
        const double i = number(index);
        for (int k = 1; k <= VoltsDivPositions; ++k) {
            if (i == k)
                return voltsDivRow(k)->label;
        }
        return nullptr;
    };
    if (const char* c = caption(state_.VdivIndexCH1)) {
        ui.PeriodVAL->setText(QString::fromLatin1(c));
        // Channel 1's bit alone, on purpose: both came from their own lines; files load as ever.
        if (number(state_.VdivIndexCH1) == 6)
            state_.CH1RangeBit = "1";
    }
    if (const char* c = caption(state_.VdivIndexCH2))
        ui.PeriodVAL2->setText(QString::fromLatin1(c));
}

void SettingsFile::applyAttenuation(int channel, const std::string& line)
{
    double value = line.empty() ? 20.0 : number(line);
    if (value == 0)
        value = 20.0;
    const float factor = single(value / 20.0);
    const ChannelShared shared = channelShared(global_, channel);
    shared.ATTFactor = factor;
    if (factor == 1.0f)
        return;
    for (CwButton* led : channelControls(channel).attenuatorLeds)
        led->setOffColor(colour::Green);
    shared.ATTOn = true;
}

void SettingsFile::applyAttenuationText(int channel)
{
    const ChannelShared shared = channelShared(global_, channel);
    const float factor = shared.ATTFactor;
    if (factor == 1.0f || factor == 2.0f)
        return;
    for (CwButton* led : channelControls(channel).attenuatorLeds)
        led->setOffColor(colour::Red);
    shared.ATTOn = true;
    ui.attenuation.Frame2->setTitle(QStringLiteral("X Volt Attenuation"));
    float& value = channelState(state_, channel).ATTValue;
    value = factor * 20.0f;
    CwButton* toggle = channelControls(channel).attenuation;
    const QString caption = text(singleToText(value)) + QStringLiteral(" Attenuation");
    toggle->setOnText(caption);
    toggle->setOffText(caption);
    value = factor;
}

// ---- Buttons and menu items --------------------------------------------------------------------

namespace {

FileDialogRequest settingsDialog(const char* title)
{
    FileDialogRequest request;
    request.title = QString::fromLatin1(title);
    request.filter = QStringLiteral("Oscilloscope Setup File (*.set)|*.set");
    request.flags = FileFlagHideReadOnly;
    return request;
}

} // namespace

void SettingsFile::CWButton20_ValueChanged(bool value)
{
    if (!value)
        return;
    ui.Options->setVisible(false);
    const auto chosen = dialogs_.ShowSave(settingsDialog("Save Settings"));
    if (chosen && !chosen->fileName.isEmpty()) {
        state_.FilePath = chosen->fileName.toStdString();
        // The face is rebuilt from the file just written. A declined overwrite leaves the file
        // and the face as they were: loading the old file would throw the user's set-up away.
        // What went to a pipe or a device cannot be read back: the face already shows it.
        if (saveAsking(chosen->fileName) == SaveOutcome::Written && isRegularFile(chosen->fileName))
            LoadSettingsFile();
    }
    ui.CWButton20->setValue(false);
}

void SettingsFile::CWButton28_ValueChanged(bool value)
{
    if (!value)
        return;
    ui.Options->setVisible(false);
    const auto chosen = dialogs_.ShowOpen(settingsDialog("Load Settings"));
    if (chosen && !chosen->fileName.isEmpty()) {
        state_.FilePath = chosen->fileName.toStdString();
        LoadSettingsFile();
    }
    ui.CWButton28->setValue(false);
}

void SettingsFile::mnuFLoad_Click()
{
    ui.CWButton1->setValue(false);
    ui.CWButton28->setValue(true);
    ui.CheckCOM->setEnabled(true);
}

void SettingsFile::mnuFSave_Click()
{
    ui.CWButton1->setValue(false);
    ui.CWButton20->setValue(true);
}

} // namespace kv

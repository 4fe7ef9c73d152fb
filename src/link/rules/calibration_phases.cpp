/*
 * Judges calibration captures and turns them into offsets and a closing message. ClassifyCapture
 * sorts each reply, CaptureMean averages one channel's bytes of a good record around SampleZero,
 * PhaseOffset averages a phase's good captures, and CalibrationFailureText reports on all phases
 * in order. CaptureMean reads 1500 bytes without a length check, so callers classify a reply as
 * Good before measuring it.
 */
#include "link/rules/calibration_phases.h"

#include "link/rules/command_frame.h"
#include "link/rules/sample_decode.h"

#include <iterator>

namespace kv {

namespace {

constexpr int ChannelBytes = 1500;

} // namespace

CaptureKind ClassifyCapture(std::string_view reply)
{
    // An empty reply means nothing arrived at all, which ends the calibration; a short or unsynced
    // record is only Bad.
    if (reply.empty())
        return CaptureKind::LinkFailed;
    if (static_cast<int>(reply.size()) < DataFrameLength || reply.front() != DataSync)
        return CaptureKind::Bad;
    return CaptureKind::Good;
}

float CaptureMean(std::string_view record, int channel, std::span<double> raw)
{
    // Byte 0 is the sync byte, so channel 1 starts at 1 and channel 2 at 1501; any channel other
    // than 1 reads the second block.
    const std::size_t first = channel == 1 ? 1 : 1 + ChannelBytes;
    double sum = 0;
    for (std::size_t i = 0; i < ChannelBytes; ++i) {
        const double value = static_cast<std::uint8_t>(record[first + i]) - SampleZero;
        // A `raw` shorter than 1500 gets only its first elements; the sum still covers every byte.
        if (i < raw.size())
            raw[i] = value;
        sum += value;
    }
    return static_cast<float>(sum / ChannelBytes);
}

std::optional<double> PhaseOffset(std::span<const std::optional<float>> captures)
{
    double sum = 0;
    int good = 0;
    for (const std::optional<float>& c : captures) {
        if (c) {
            sum += *c;
            ++good;
        }
    }
    // No good capture gives nullopt, so the caller keeps the old offset; captures {1.5, none, 2.5}
    // give 2.0.
    if (good == 0)
        return std::nullopt;
    return sum / good;
}

std::optional<std::string> CalibrationFailureText(std::span<const PhaseOutcome> outcomes)
{
    static constexpr const char* PhaseNames[] = {"CH1 low range", "CH1 high range", "CH2 low range",
                                                 "CH2 high range"};
    std::string kept;
    bool linkLost = false;
    std::size_t measured = 0;
    for (std::size_t phase = 0; phase < outcomes.size(); ++phase) {
        if (outcomes[phase] == PhaseOutcome::Measured) {
            ++measured;
            continue;
        }
        linkLost = linkLost || outcomes[phase] == PhaseOutcome::LinkLost;
        // Phases past the four names still count toward `measured` but are not named.
        if (phase < std::size(PhaseNames))
            kept += std::string(kept.empty() ? "" : ", ") + PhaseNames[phase];
    }
    // Empty outcomes also give nullopt, since 0 measured equals a size of 0.
    if (measured == outcomes.size())
        return std::nullopt;
    // One LinkLost phase picks the stopped-answering reason even when others were NothingMeasured;
    // NotRun phases are named as kept but do not set linkLost.
    const char* why = linkLost ? "the instrument stopped answering"
                               : "no record from the instrument could be measured";
    if (measured == 0)
        return std::string("The probes were not calibrated: ") + why +
               ".\nThe previous offsets were kept.";
    return std::string("The probes were not fully calibrated: ") + why +
           ".\nThe previous offsets were kept for " + kept + ".";
}

} // namespace kv

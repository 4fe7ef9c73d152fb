/*
 * Looks up the identified model's gain for each channel from the range of that channel's volts/div
 * position, and writes it into the channel's shared gain. A position with no range changes
 * nothing, so that channel's gain stays as it was.
 */
#include "link/rules/model_gains.h"

#include "state/channel_fields.h"
#include "state/voltsdiv_range.h"

namespace kv {

std::optional<float> ModelGainFor(const GlobalV& global, double vdivIndex)
{
    switch (voltsRangeOf(vdivIndex)) {
    case VoltsRange::Low:
        return global.ModelGainLo;
    case VoltsRange::High:
        return global.ModelGainHi;
    case VoltsRange::None:
        break;
    }
    return std::nullopt;
}

void TakeModelGains(const ScopeState& state, GlobalV& global)
{
    for (int channel = 1; channel <= 2; ++channel) {
        // The stored position is passed on as a plain number, not truncated, and voltsRangeOf
        // alone decides its range.
        const double index = channelState(state, channel).VdivIndex.toNumber();
        if (const std::optional<float> gain = ModelGainFor(global, index))
            channelShared(global, channel).Gain = *gain;
    }
}

} // namespace kv

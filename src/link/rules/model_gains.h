#pragma once

// Pure rules (library kv_rules): the standard library and QtCore only; no QObject, widget,
// control or window.

#include "state/global_v.h"
#include "state/scope_state.h"

#include <optional>

namespace kv {

// The identified model's gain for a volts/div position: ModelGainLo in the low range,
// ModelGainHi in the high range; nullopt for a position without a range.
std::optional<float> ModelGainFor(const GlobalV& global, double vdivIndex);

// Both channels take the identified model's gains, each by the range of its own volts/div
// position (a channel without a range keeps its gain), so that a channel that is not selected
// reads right as soon as an instrument has been identified.
void TakeModelGains(const ScopeState& state, GlobalV& global);

} // namespace kv

#pragma once

// Pure rules (library kv_rules): the standard library and QtCore only; no QObject, widget,
// control or window.

// The three horizontal trigger positions (HTrigPosition 1, 2, 3: the trigger at 10, 50 or 90 %
// of the record): the caption the face shows for each and the record index of its trigger
// sample, which the cursor times and the exported times count from.

#include <array>
#include <cstddef>
#include <optional>

namespace kv {

struct TriggerPositionRow
{
    const char* caption; // "10% Trigger" .. "90% Trigger"
    int triggerSample;   // record index of the trigger: 150, 750, 1350
};

inline constexpr std::array<TriggerPositionRow, 3> TriggerPositionTable{{
    {"10% Trigger", 150},
    {"50% Trigger", 750},
    {"90% Trigger", 1350},
}};

// The row of HTrigPosition 1, 2 or 3 (exactly); nullopt for any other value.
constexpr std::optional<TriggerPositionRow> triggerPositionRow(double hTrigPosition)
{
    for (std::size_t i = 0; i < TriggerPositionTable.size(); ++i)
        if (hTrigPosition == double(i + 1))
            return TriggerPositionTable[i];
    return std::nullopt;
}

// The trigger sample of HTrigPosition 1, 2, 3: 150, 750, 1350; 0 for any other value.
constexpr int TriggerSample(double hTrigPosition)
{
    const auto row = triggerPositionRow(hTrigPosition);
    return row ? row->triggerSample : 0;
}

} // namespace kv

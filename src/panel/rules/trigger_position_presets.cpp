/*
 * Pure lookups for the trigger-position controls: which time/div group a position belongs to, the
 * four preset bytes for a group and a trigger position, and the caption of a trigger position.
 */
#include "panel/rules/trigger_position_presets.h"

#include "state/trigger_positions.h"

namespace kv {

std::optional<TimeDivGroup> timeDivGroup(int timeDivPosition)
{
    if (timeDivPosition == 1)
        return TimeDivGroup::Fast;
    if (timeDivPosition >= 2 && timeDivPosition <= 14)
        return TimeDivGroup::Normal;
    return std::nullopt;
}

std::optional<std::array<int, 4>> trigPosPreset(TimeDivGroup group, int hTrigPosition)
{
    const bool fast = group == TimeDivGroup::Fast;
    switch (hTrigPosition) {
    case 1:
        // Only positions 1 and 3 depend on the group. Position 2 gives the same four bytes in both
        // groups.
        return fast ? std::array{160, 3, 33, 5} : std::array{50, 1, 80, 6};
    case 2:
        return std::array{240, 5, 239, 3};
    case 3:
        return fast ? std::array{100, 8, 189, 2} : std::array{180, 10, 140, 1};
    default:
        return std::nullopt;
    }
}

const char* trigPosCaption(double hTrigPosition)
{
    const auto row = triggerPositionRow(hTrigPosition);
    return row ? row->caption : nullptr;
}

} // namespace kv

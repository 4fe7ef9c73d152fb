#pragma once

// Start-up's values of the fields the command frame is built from, written out once for the
// tests that begin where start-up leaves off (start-up's own test checks them one by one):
// trigger on channel 1 at level 127, rising edge, auto mode, at 50 %; both channels off at
// 100 mV/div in the low range (start-up's own setChannelStartValues); time base code "00010";
// no fast mode.
//
// Header only.

#include "app/main_window.h"
#include "state/scope_state.h"

namespace kv::test {

inline void setStartUpFrameFields(ScopeState& s)
{
    s.TrigLevelCH1 = 127;
    s.TrigLevelCH2 = 127;
    s.TrigSlopeBits = "11";
    s.TrigModeBit = "1";
    s.TrigSourceBits = "00";
    s.ExtTrigBit = 0;
    Main::setChannelStartValues(s);
    s.TimebaseCode = "00010";
    s.FastChannelBits = "00";
    s.FastModeBit = 0;
    s.TrigPosByte1 = 240;
    s.TrigPosByte2 = 5;
    s.TrigPosByte3 = 239;
    s.TrigPosByte4 = 3;
}

inline ScopeState startUpFrameState()
{
    ScopeState s;
    setStartUpFrameFields(s);
    return s;
}

} // namespace kv::test

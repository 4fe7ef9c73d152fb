/*
 * Connects a serial control to a simulated instrument in the same process, both on one shared
 * clock. Each written byte is logged and scanned for command frames, and it reaches the instrument
 * only while the port is open. `drain` pulls the instrument's due bytes into the input buffer
 * before every read, count, flush and reset. A hang-up from the instrument closes the port and
 * marks it unplugged.
 */
#include "instrument-sim/in_process_serial.h"

#include <algorithm>

namespace kv {

namespace {

// With no clock given, a steady clock is used, so `clock_` is never null when `instrument_` is
// built from it.
std::shared_ptr<SimClock> orSteady(std::shared_ptr<SimClock> clock)
{
    return clock ? std::move(clock) : std::make_shared<SteadySimClock>();
}

} // namespace

InProcessSerial::InProcessSerial(std::shared_ptr<SimClock> clock)
    : clock_(orSteady(std::move(clock))), instrument_(clock_)
{
}

void InProcessSerial::noteWritten(std::uint8_t byte)
{
    written_.push_back(static_cast<char>(byte));
    // Bytes before a frame start are skipped. A start byte met inside a frame counts as data.
    if (frameLength_ == 0 && byte != SimulatedInstrument::FrameStart)
        return;
    frame_[static_cast<std::size_t>(frameLength_++)] = byte;
    if (frameLength_ == SimulatedInstrument::FrameLength) {
        lastFrame_ = frame_;
        frameLength_ = 0;
    }
}

void InProcessSerial::WriteByte(std::uint8_t byte)
{
    noteWritten(byte);
    if (!open_)
        return;
    delivered_.push_back(static_cast<char>(byte));
    instrument_.receive(byte);
}

// Moves the instrument's due bytes into the input; a hang-up closes the port.
void InProcessSerial::drain()
{
    if (!open_)
        return;
    SimulatedInstrument::Output out = instrument_.takeDue();
    input_ += out.bytes;
    if (out.hungUp) {
        plugged_ = false;
        open_ = false;
        openedPort_ = 0;
    }
}

std::string InProcessSerial::ReadBytes(int n)
{
    if (n <= 0)
        return {};
    drain();
    const ReadTimeouts timeouts = ReadTimeoutsFor(replyLength_);
    const std::int64_t firstByteMicros = std::int64_t(timeouts.firstByteMs) * 1000;
    const std::int64_t start = clock_->nowMicros();
    while (static_cast<int>(input_.size()) < n && open_) {
        // The due time of the byte that completes the read (or of the last one queued).
        const std::optional<std::int64_t> last =
            instrument_.dueMicros(static_cast<std::size_t>(n) - input_.size() - 1);
        if (!last)
            break; // nothing more is coming
        // For example, with a 100 ms first-byte time-out and the first byte due at 150 ms, it
        // sleeps to 100 ms and returns "".
        if (input_.empty() && *instrument_.dueMicros(0) > start + firstByteMicros) {
            clock_->sleepUntil(start + firstByteMicros);
            break;
        }
        const std::int64_t deadline = start + std::int64_t(timeouts.totalMs) * 1000;
        clock_->sleepUntil(std::min(*last, deadline));
        drain();
        // Past the total time-out, only the bytes that arrived by the deadline are returned.
        if (*last > deadline)
            break;
    }
    const std::size_t count = std::min(input_.size(), static_cast<std::size_t>(n));
    std::string result = input_.substr(0, count);
    input_.erase(0, count);
    return result;
}

std::int16_t InProcessSerial::BytesWaiting()
{
    drain();
    // Only the low 16 bits are kept, as a signed value, so 40000 waiting bytes read as negative.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(input_.size() & 0xFFFF));
}

void InProcessSerial::FlushInput()
{
    drain();
    input_.clear();
}

void InProcessSerial::close()
{
    open_ = false;
    openedPort_ = 0;
}

void InProcessSerial::PortSetup()
{
    // If the port number changed while open, the port closes and its input is dropped, so it
    // reopens on the new number.
    if (open_ && openedPort_ != portNumber_) {
        close();
        input_.clear();
    }
    if (open_ || !plugged_ || refusal_.fault != PortFault::None)
        return;
    if (instrumentPort_ != 0 && instrumentPort_ != portNumber_)
        return;
    open_ = true;
    openedPort_ = portNumber_;
    ++openings_;
}

void InProcessSerial::PortReset()
{
    drain();
    input_.clear();
    if (!plugged_)
        close();
}

void InProcessSerial::unplug()
{
    drain();
    close();
    plugged_ = false;
    instrument_.powerUp();
}

} // namespace kv

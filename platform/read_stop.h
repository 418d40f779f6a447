#pragma once

#include <atomic>

namespace orbitdeck {

// Raised when nobody waits for a read's answer any more (the launcher is ending).
using StopFlag = std::atomic<bool>;

// Asked by a long read between its steps, so that it gives up soon after the flag is raised
// rather than hold the exit, which waits for the worker threads. Looks at the flag at the
// first step and every 1024th after it; no flag never stops.
class StopCheck {
public:
    explicit StopCheck(const StopFlag* flag)
        : flag_(flag) {}

    bool operator()() {
        if (!stopped_ && flag_ != nullptr && (steps_++ & 1023U) == 0)
            stopped_ = flag_->load(std::memory_order_relaxed);
        return stopped_;
    }

private:
    const StopFlag* flag_;
    unsigned steps_ = 0;
    bool stopped_ = false;
};

} // namespace orbitdeck

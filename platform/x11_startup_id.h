#pragma once

#include "platform/scheduler.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>

namespace orbitdeck {

// A startup-notification id for a program the user has just asked for, of the kind an
// application launch hands over: "orbitdeck-<pid>-<host>-<n>_TIME<t>", t the X server time of the
// click or key that asked. Toolkits set it on the window they map for it (_NET_STARTUP_ID) and
// take t as that window's user time, which window managers weigh against the user's last input.
// Empty before any input.
std::string userStartupId();

// Hands the front to the window a program maps for a startup id, as a pager would, with the time
// of the input that asked for it: a window manager may keep a new window of a program already
// running behind the focused full-screen launcher otherwise. The launcher stays up behind it.
class StartupWindowWatch final : public QObject {
public:
    explicit StartupWindowWatch(Scheduler& scheduler);

    // Looks for the window carrying startupId for a few seconds, only while the launcher is
    // active and has had no input since; one watch at a time, the latest request's.
    void bringForward(const std::string& startupId);

private:
    void lookSoon();
    void look();

    Scheduler& scheduler_;
    std::optional<Scheduler::Token> next_;
    MonotonicTime since_{};
    std::string startupId_;
    std::uint32_t time_ = 0;
};

} // namespace orbitdeck

/*
 * Builds startup-notification ids stamped with the user's last input time and, for one id at a
 * time, polls every 100 ms for up to 15 s for the client window carrying that id, then asks the
 * window manager to activate it. bringForward records the id, its parsed time and the start
 * instant, cancels any pending look and schedules a new one. Each look then gives up, schedules
 * the next look, or activates the window it found. All of this runs on the main thread through the
 * scheduler.
 */
#include "platform/x11_startup_id.h"

#include "platform/main_thread.h"
#include "platform/platform_log.h"
#include "platform/x11_client_windows.h"
#include "platform/x11_support.h"

#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

namespace orbitdeck {

namespace {

// A program started cold may take a while to map its window.
constexpr auto watchTime = std::chrono::seconds(15);
constexpr auto lookInterval = std::chrono::milliseconds(100);

// Parses the decimal after the last "_TIME" up to the end of the string: "a_TIME123" gives 123,
// while "a_TIME" or "a_TIME12x" give none.
std::optional<std::uint32_t> timeOf(const std::string& startupId) {
    const auto at = startupId.rfind("_TIME");
    if (at == std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long time = std::strtoul(startupId.c_str() + at + 5, &end, 10);
    if (end == startupId.c_str() + at + 5 || *end != '\0')
        return std::nullopt;
    return static_cast<std::uint32_t>(time);
}

} // namespace

std::string userStartupId() {
    const std::uint32_t time = lastUserInputTime();
    if (time == 0)
        return {};
    // Numbers the ids one process hands out, so two launches within the same input time still
    // differ.
    static std::atomic<unsigned> sequence{0};
    char host[HOST_NAME_MAX + 1] = {};
    // Passing one byte less than the buffer keeps the final zero as terminator even if the name is
    // cut short; on failure the host part is empty.
    if (::gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    std::string name(host);
    // The id is one word.
    std::ranges::replace_if(
        name, [](char c) { return c == ' ' || c < 0x20; }, '_');
    return "orbitdeck-" + std::to_string(::getpid()) + "-" + name + "-" +
           std::to_string(sequence++) + "_TIME" + std::to_string(time);
}

StartupWindowWatch::StartupWindowWatch(Scheduler& scheduler)
    : scheduler_(scheduler) {}

void StartupWindowWatch::bringForward(const std::string& startupId) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto time = timeOf(startupId);
    // Ids without a time, or a run without an xcb connection, are dropped quietly.
    if (!time || qGuiApp == nullptr || !x11::qtConnection())
        return;
    startupId_ = startupId;
    time_ = *time;
    since_ = scheduler_.now();
    // Cancelling the pending look leaves only the latest request watched.
    if (next_)
        scheduler_.cancel(*std::exchange(next_, std::nullopt));
    lookSoon();
}

void StartupWindowWatch::lookSoon() {
    next_ = scheduler_.schedule(lookInterval, this, [this] {
        // Cleared before look runs, so a look that schedules again stores its own fresh token.
        next_.reset();
        look();
    });
}

void StartupWindowWatch::look() {
    // The window manager gave it the front already, or the user went elsewhere or went on
    // working in the launcher: the front is not ours to hand over any more.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive ||
        lastUserInputTime() != time_ || scheduler_.now() - since_ > watchTime)
        return;
    const X11ClientWindows windows;
    const std::optional<std::uint32_t> window = windows.withStartupId(startupId_);
    // Not mapped yet: look again after the interval. Once found, the window is activated once and
    // the watch ends.
    if (!window)
        return lookSoon();
    if (!windows.activate(*window))
        qCWarning(platformLog) << "the window manager cannot bring the window forward";
}

} // namespace orbitdeck

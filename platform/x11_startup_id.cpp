#include "platform/x11_startup_id.h"

#include "platform/main_thread.h"
#include "platform/platform_log.h"
#include "platform/x11_client_windows.h"
#include "platform/x11_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <optional>

namespace orbitdeck {

namespace {

// A program started cold may take a while to map its window.
constexpr qint64 watchMilliseconds = 15000;
constexpr auto lookInterval = std::chrono::milliseconds(100);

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

// Looks for the window on a timer; one watch at a time, the latest request's.
class StartupWindowWatch final : public QObject {
public:
    static StartupWindowWatch& shared() {
        static auto* watch = new StartupWindowWatch(qGuiApp);
        return *watch;
    }

    void watch(std::string startupId, std::uint32_t time) {
        startupId_ = std::move(startupId);
        time_ = time;
        clock_.start();
        timer_.start();
    }

private:
    explicit StartupWindowWatch(QObject* parent)
        : QObject(parent) {
        timer_.setInterval(lookInterval);
        connect(&timer_, &QTimer::timeout, this, &StartupWindowWatch::look);
    }

    void look() {
        // The window manager gave it the front already, or the user went elsewhere or went on
        // working in the launcher: the front is not ours to hand over any more.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive ||
            lastUserInputTime() != time_ || clock_.elapsed() > watchMilliseconds) {
            timer_.stop();
            return;
        }
        const X11ClientWindows windows;
        const std::optional<std::uint32_t> window = windows.withStartupId(startupId_);
        if (!window)
            return;
        timer_.stop();
        if (!windows.activate(*window))
            qCWarning(platformLog) << "the window manager cannot bring the window forward";
    }

    QTimer timer_;
    QElapsedTimer clock_;
    std::string startupId_;
    std::uint32_t time_ = 0;
};

} // namespace

std::string userStartupId() {
    const std::uint32_t time = lastUserInputTime();
    if (time == 0)
        return {};
    static std::atomic<unsigned> sequence{0};
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    std::string name(host);
    // The id is one word.
    std::ranges::replace_if(
        name, [](char c) { return c == ' ' || c < 0x20; }, '_');
    return "orbitdeck-" + std::to_string(::getpid()) + "-" + name + "-" +
           std::to_string(sequence++) + "_TIME" + std::to_string(time);
}

void bringStartupWindowForward(const std::string& startupId) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const auto time = timeOf(startupId);
    if (!time || qGuiApp == nullptr || !x11::qtConnection())
        return;
    StartupWindowWatch::shared().watch(startupId, *time);
}

} // namespace orbitdeck

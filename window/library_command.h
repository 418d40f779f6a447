#pragma once

#include <QObject>

#include <chrono>

namespace orbitdeck {

class Scheduler;

// What the application (its menus, the status item) asks of the main window.
enum class LibraryCommand { settings, welcome };

// The "AmbergridCommand" notification: the menus post a command, the main window observes it.
// The composition root makes the one of the run. Main thread only.
class LibraryCommandCenter final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* notificationName = "AmbergridCommand";

    void post(LibraryCommand command);

signals:
    void commandPosted(orbitdeck::LibraryCommand command);
};

// Posts the command after the delay (at once when it is not positive). The wait is a timer on
// the main thread, never a blocking sleep.
void postLibraryCommand(Scheduler& scheduler, LibraryCommandCenter& center, LibraryCommand command,
                        std::chrono::milliseconds delay);

} // namespace orbitdeck

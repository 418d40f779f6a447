/*
 * Delivers menu commands to the main window through one signal, posting at once or after a timer
 * on the scheduler.
 */
#include "window/library_command.h"

#include "platform/main_thread.h"
#include "platform/scheduler.h"

namespace orbitdeck {

void LibraryCommandCenter::post(LibraryCommand command) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    emit commandPosted(command);
}

void postLibraryCommand(Scheduler& scheduler, LibraryCommandCenter& center, LibraryCommand command,
                        std::chrono::milliseconds delay) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A zero or negative delay posts synchronously, before this call returns.
    if (delay <= std::chrono::milliseconds(0)) {
        center.post(command);
        return;
    }
    scheduler.schedule(delay, &center, [&center, command] { center.post(command); });
}

} // namespace orbitdeck

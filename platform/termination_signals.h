#pragma once

class QCoreApplication;

namespace orbitdeck {

// The session ending (SIGTERM, SIGHUP) or Ctrl+C ends the launcher the way Quit does, so what
// runs at quit (a settings change still waiting for another writer's lock, or one whose write
// failed) still happens. A second signal ends it at once, as before.
void quitOnTerminationSignals(QCoreApplication& app);

} // namespace orbitdeck

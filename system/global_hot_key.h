#pragma once

#include "platform/hot_key_grabber.h"
#include "window/library_hot_key.h"

#include <functional>
#include <optional>
#include <vector>

namespace orbitdeck {

// Owns the one global shortcut of the program. A chord the window manager binds in its own
// settings counts as held: it may bind it on every window frame, where a grab on the root
// window succeeds and would take the key from it everywhere.
class GlobalHotKey {
public:
    enum class Registration { none, registered, refused };

    // windowManagerBindings: the chords the running window manager binds, read at the first
    // question and again at each readWindowManagerBindings().
    explicit GlobalHotKey(HotKeyGrabber& grabber,
                          std::function<std::vector<KeyChord>()> windowManagerBindings = {});

    // Reads the window manager's bindings anew, once per registration rather than once per
    // question: each read asks the X server and opens the manager's settings.
    void readWindowManagerBindings();

    // Runs on every press of the registered combination, on the main thread.
    void setAction(std::function<void()> action);
    // Replaces the current registration; none registers nothing.
    void registerHotKey(std::optional<KeyChord> chord);

    Registration registration() const { return registration_; }
    // Whether another program holds the chord: the registered one is ours, a refused one is
    // held; any other is asked of the system without disturbing the registration.
    bool heldElsewhere(const KeyChord& chord);
    // Told whenever the registration state changes (for "not registered" in the settings).
    void setRegistrationObserver(std::function<void(Registration)> observer);

private:
    void setRegistration(Registration registration);
    bool boundByWindowManager(const KeyChord& chord);

    HotKeyGrabber& grabber_;
    std::function<std::vector<KeyChord>()> windowManagerBindings_;
    std::optional<std::vector<KeyChord>> boundByWindowManager_;
    std::function<void()> action_;
    std::function<void(Registration)> observer_;
    Registration registration_ = Registration::none;
    std::optional<KeyChord> chord_;
};

} // namespace orbitdeck

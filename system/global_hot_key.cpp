/*
 * Keeps the program's single global shortcut registered through the grabber, refusing chords the
 * window manager binds itself. The grabber's press callback runs whatever action is current at the
 * time. registerHotKey releases the old grab before trying the new chord, and each state change
 * reaches the observer through setRegistration. The window manager's bindings are cached after the
 * first read and refreshed only by readWindowManagerBindings.
 */
#include "system/global_hot_key.h"

#include "platform/main_thread.h"
#include "system/system_log.h"

#include <algorithm>

namespace orbitdeck {

GlobalHotKey::GlobalHotKey(HotKeyGrabber& grabber,
                           std::function<std::vector<KeyChord>()> windowManagerBindings)
    : grabber_(grabber)
    , windowManagerBindings_(std::move(windowManagerBindings)) {
    grabber_.setPressedHandler([this] {
        ORBITDECK_ASSERT_MAIN_THREAD();
        if (action_)
            action_();
    });
}

void GlobalHotKey::setAction(std::function<void()> action) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    action_ = std::move(action);
}

void GlobalHotKey::registerHotKey(std::optional<KeyChord> chord) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Releasing first means an empty or refused chord leaves no earlier grab held.
    grabber_.release();
    chord_ = chord;
    if (!chord) {
        setRegistration(Registration::none);
        return;
    }
    if (boundByWindowManager(*chord)) {
        qCInfo(systemLog) << "global shortcut not grabbed: the window manager binds it";
        setRegistration(Registration::refused);
        return;
    }
    const bool grabbed = grabber_.grab(*chord) == HotKeyGrabber::GrabResult::grabbed;
    setRegistration(grabbed ? Registration::registered : Registration::refused);
}

bool GlobalHotKey::heldElsewhere(const KeyChord& chord) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The chord last registered is answered from the stored state without touching the grabber:
    // registered means ours (false), refused means held (true).
    if (chord_ == chord)
        return registration_ == Registration::refused;
    return boundByWindowManager(chord) || grabber_.heldElsewhere(chord);
}

void GlobalHotKey::readWindowManagerBindings() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    boundByWindowManager_ =
        windowManagerBindings_ ? windowManagerBindings_() : std::vector<KeyChord>();
}

bool GlobalHotKey::boundByWindowManager(const KeyChord& chord) {
    // Lazy first read; when no bindings function was given the list is empty, so nothing counts as
    // bound.
    if (!boundByWindowManager_)
        readWindowManagerBindings();
    return std::ranges::find(*boundByWindowManager_, chord) != boundByWindowManager_->end();
}

void GlobalHotKey::setRegistrationObserver(std::function<void(Registration)> observer) {
    observer_ = std::move(observer);
}

void GlobalHotKey::setRegistration(Registration registration) {
    // Repeated states are not reported, so the observer hears only real changes.
    if (registration == registration_)
        return;
    registration_ = registration;
    if (observer_)
        observer_(registration);
}

} // namespace orbitdeck

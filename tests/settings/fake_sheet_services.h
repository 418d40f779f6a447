/*
 * Test doubles for the settings sheet's services: a login item whose outcome the test sets, an
 * accessibility trust flag, and a holder that builds SettingsSheetServices from a window's parts
 * with these fakes plugged in. The holder owns both the fakes and the built services. The pointer
 * it returns stays valid only while the holder lives and until the next over() call.
 */
#pragma once

#include "platform/accessibility_trust.h"
#include "platform/login_item.h"
#include "settings/settings_sheet_model.h"
#include "window/ambergrid_window.h"

#include <memory>
#include <optional>

namespace orbitdeck::testing {

// A login item that fails or succeeds as told and reports the status it is given.
class FakeLoginItem final : public LoginItem {
public:
    LoginItemStatus status() const override { return currentStatus; }
    // Counts the call, and moves to statusAfterRegister only when no error is set. It returns that
    // error, so nullopt means success.
    std::optional<QString> registerItem() override {
        ++registers;
        if (!error)
            currentStatus = statusAfterRegister;
        return error;
    }
    // On success the status goes back to notRegistered, whatever it was before.
    std::optional<QString> unregisterItem() override {
        ++unregisters;
        if (!error)
            currentStatus = LoginItemStatus::notRegistered;
        return error;
    }

    LoginItemStatus currentStatus = LoginItemStatus::notRegistered;
    // Lets a test make a successful register end in a state other than enabled, such as
    // requiresApproval.
    LoginItemStatus statusAfterRegister = LoginItemStatus::enabled;
    std::optional<QString> error;
    int registers = 0;
    int unregisters = 0;
};

class FakeTrust final : public AccessibilityTrust {
public:
    bool isTrusted() const override { return trusted; }
    bool trusted = false;
};

// The sheet's services over a test window, with the fake login item and trust.
struct FakeSheetServices {
    SettingsSheetServices* over(AmbergridWindow& window, Organizer* organizer = nullptr,
                                UndoableUnhide* unhide = nullptr,
                                std::function<void()> checkForUpdates = {}) {
        // Replacing made destroys any services built before, so a model holding the old pointer
        // must be given the new one. The window's parts are bound by reference; the organizer and
        // unhide may be null.
        made = std::make_unique<SettingsSheetServices>(
            SettingsSheetServices::Parts{.settings = *window.settings(),
                                         .lifecycle = *window.lifecycle(),
                                         .library = *window.library(),
                                         .actions = *window.actions(),
                                         .organizer = organizer,
                                         .unhide = unhide,
                                         .loginItem = &login,
                                         .accessibility = &trust,
                                         .checkForUpdates = std::move(checkForUpdates)});
        return made.get();
    }

    FakeLoginItem login;
    FakeTrust trust;
    std::unique_ptr<SettingsSheetServices> made;
};

} // namespace orbitdeck::testing

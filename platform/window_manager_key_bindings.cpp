/*
 * Picks the key-binding store of the running window manager from the name it gives itself, using
 * case-insensitive substring tests, and then reads the chords from that store. The GNOME-family
 * managers are read through gsettings schemas; Xfwm, Openbox and KWin have their own readers. An
 * unknown name gives no chords.
 */
#include "platform/window_manager_key_bindings.h"

#include "platform/gsettings_key_bindings.h"
#include "platform/kwin_key_bindings.h"
#include "platform/openbox_key_bindings.h"
#include "platform/xfwm_key_bindings.h"

namespace orbitdeck {

KeyBindingStore keyBindingStoreOf(QStringView name) {
    const auto names = [name](const char* part) {
        return name.contains(QLatin1String(part), Qt::CaseInsensitive);
    };
    // Marco and Muffin name the manager they descend from too.
    if (names("Marco"))
        return KeyBindingStore::marco;
    if (names("Muffin"))
        return KeyBindingStore::muffin;
    if (names("Metacity") || names("Mutter") || names("GNOME Shell"))
        return KeyBindingStore::gnome;
    if (names("Xfwm"))
        return KeyBindingStore::xfwm;
    if (names("Openbox"))
        return KeyBindingStore::openbox;
    if (names("KWin"))
        return KeyBindingStore::kwin;
    return KeyBindingStore::none;
}

std::vector<KeyChord> windowManagerKeyBindings(const RunningWindowManager& manager) {
    switch (keyBindingStoreOf(manager.name)) {
    case KeyBindingStore::marco:
        // Marco keeps window bindings and global bindings in separate schemas, so both are read.
        return gsettingsKeyBindings({QStringLiteral("org.mate.Marco.window-keybindings"),
                                     QStringLiteral("org.mate.Marco.global-keybindings")});
    case KeyBindingStore::gnome:
        return gsettingsKeyBindings({QStringLiteral("org.gnome.desktop.wm.keybindings")});
    case KeyBindingStore::muffin:
        return gsettingsKeyBindings({QStringLiteral("org.cinnamon.desktop.keybindings.wm")});
    case KeyBindingStore::xfwm:
        return xfwm::keyBindings();
    case KeyBindingStore::openbox:
        // Only Openbox is given the configuration file the manager reported. It may be empty when
        // none was announced.
        return openbox::keyBindings(manager.configFile);
    case KeyBindingStore::kwin:
        return kwin::keyBindings();
    case KeyBindingStore::none:
        break;
    }
    // The none case and any name that matches nothing give an empty list.
    return {};
}

} // namespace orbitdeck

/*
 * Checks the readers that turn each window manager's stored key bindings into KeyChords, a keysym
 * plus a set of modifiers. The formats are GTK accelerator strings, the xfconf shortcuts channel,
 * openbox's rc.xml and KDE's kglobalshortcutsrc. It also checks the mapping from the running
 * manager's reported name to the store to read. One table pairs each format's fixture text with
 * the chords expected in order. Texts of another format, or cut in half, must read as nothing.
 */
#include "platform/gtk_accelerator.h"
#include "platform/kwin_key_bindings.h"
#include "platform/openbox_key_bindings.h"
#include "platform/window_manager_key_bindings.h"
#include "platform/xfwm_key_bindings.h"

#include <functional>

#include <gtest/gtest.h>

namespace orbitdeck {
namespace {

// Keysyms as X defines them.
constexpr std::uint32_t space = 0x20, a = 0x61, d = 0x64, t = 0x74, tab = 0xff09, left = 0xff51,
                        up = 0xff52, f3 = 0xffc0, f4 = 0xffc1, del = 0xffff;
// Short aliases keep the expected chord lists readable.
constexpr auto shift = KeyModifier::shift;
constexpr auto control = KeyModifier::control;
constexpr auto alt = KeyModifier::alt;
constexpr auto super = KeyModifier::super;

// One overload wraps a single modifier into a set; the other takes a set already combined, such as
// control | shift.
KeyChord chord(std::uint32_t keysym, KeyModifier modifier) {
    return {.keysym = keysym, .modifiers = KeyModifiers(modifier)};
}
KeyChord chord(std::uint32_t keysym, KeyModifiers modifiers) {
    return {.keysym = keysym, .modifiers = modifiers};
}

// As the expected list shows, only the xfwm4 custom set is read when it exists. The commands
// branch (Super+space) and the default set (Alt+Tab) are left out, and the boolean override
// property yields no chord.
const QByteArray xfwmChannel = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-keyboard-shortcuts" version="1.0">
  <property name="commands" type="empty">
    <property name="custom" type="empty">
      <property name="&lt;Super&gt;space" type="string" value="xfce4-appfinder"/>
    </property>
  </property>
  <property name="xfwm4" type="empty">
    <property name="default" type="empty">
      <property name="&lt;Alt&gt;Tab" type="string" value="cycle_windows_key"/>
    </property>
    <property name="custom" type="empty">
      <property name="&lt;Alt&gt;space" type="string" value="popup_menu_key"/>
      <property name="&lt;Primary&gt;&lt;Alt&gt;Delete" type="string" value="del_workspace_key"/>
      <property name="override" type="bool" value="true"/>
    </property>
  </property>
</channel>
)";

// With no custom set present, the xfwm4 default set is read instead.
const QByteArray xfwmDefaultsOnly = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-keyboard-shortcuts" version="1.0">
  <property name="xfwm4" type="empty">
    <property name="default" type="empty">
      <property name="&lt;Alt&gt;space" type="string" value="popup_menu_key"/>
    </property>
  </property>
</channel>
)";

// The expected list leaves out chainQuitKey, the mouse binding and Mod3-t. The chain C-a then
// space gives only its first key, C-a.
const QByteArray openboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <chainQuitKey>C-g</chainQuitKey>
    <keybind key="A-space"><action name="ShowMenu"><menu>client-menu</menu></action></keybind>
    <keybind key="W-S-Left"><action name="SendToDesktop"/></keybind>
    <keybind key="C-A-Delete"><action name="Exit"/></keybind>
    <keybind key="C-a"><keybind key="space"><action name="Execute"/></keybind></keybind>
    <keybind key="Mod3-t"><action name="Execute"/></keybind>
  </keyboard>
  <mouse><context name="Frame"><mousebind button="A-Left" action="Drag"/></context></mouse>
</openbox_config>
)";

// Only the [kwin] group counts, and only each entry's first field, the active shortcut.
// "Meta+D\tCtrl+Alt+Space" (a literal backslash-t in the file) gives two chords. An active "none"
// gives nothing even when a default follows it, and _k_friendly_name and the krunner group are
// skipped.
const QByteArray kglobalshortcutsrc =
    "[kwin]\n"
    "_k_friendly_name=KWin\n"
    "Window Operations Menu=Alt+F3,Alt+F3,Window Operations Menu\n"
    "Show Desktop=Meta+D\\tCtrl+Alt+Space,none,Peek at Desktop\n"
    "Kill Window=none,Meta+Ctrl+Esc,Kill a Window\n"
    "\n"
    "[org.kde.krunner.desktop]\n"
    "_launch=Alt+Space,Alt+Space,KRunner\n";

TEST(WindowManagerKeyBindings, EachManagersOwnFormatReadsAsChords) {
    struct Row {
        const char* format;
        std::function<std::vector<KeyChord>()> read;
        std::vector<KeyChord> expected;
    };
    const std::vector<Row> rows = {
        {"GSettings accelerators (Marco, Metacity, Mutter, Muffin)",
         [] {
             // Eleven strings give six chords. Mod4 reads as super, Primary as control, and <ALT>
             // matches regardless of case. "disabled", the empty string, Mod5, the unclosed "<Alt"
             // and the unknown key name are dropped.
             return parseGtkAccelerators({"<Alt>space", "<Mod4>d", "<Primary><Shift>Left",
                                          "<Control><Alt>t", "<Super>Up", "<ALT>F4", "disabled", "",
                                          "<Mod5>space", "<Alt", "<Alt>nosuchkey"});
         },
         {chord(space, alt), chord(d, super), chord(left, control | shift), chord(t, control | alt),
          chord(up, super), chord(f4, alt)}},
        {"xfconf channel, custom set",
         [] { return xfwm::parseKeyBindings(xfwmChannel).value_or(std::vector<KeyChord>{}); },
         {chord(space, alt), chord(del, control | alt)}},
        {"xfconf channel, defaults only",
         [] { return xfwm::parseKeyBindings(xfwmDefaultsOnly).value_or(std::vector<KeyChord>{}); },
         {chord(space, alt)}},
        {"openbox rc.xml (a chain's first key only)",
         [] { return openbox::parseKeyBindings(openboxConfig); },
         {chord(space, alt), chord(left, super | shift), chord(del, control | alt),
          chord(a, control)}},
        {"kglobalshortcutsrc (KWin's group only)",
         [] { return kwin::parseKeyBindings(kglobalshortcutsrc); },
         {chord(f3, alt), chord(d, super), chord(space, control | alt)}},
    };
    // Compared as whole vectors, so order and duplicates matter as well as membership.
    for (const Row& row : rows)
        EXPECT_EQ(row.read(), row.expected) << row.format;

    // Texts that are none of these read as nothing.
    EXPECT_FALSE(xfwm::parseKeyBindings(openboxConfig));
    // The xfwm reader returns an optional that is empty for a foreign or cut document, while the
    // openbox and kwin readers return an empty list.
    EXPECT_FALSE(xfwm::parseKeyBindings(xfwmChannel.first(xfwmChannel.size() / 2)));
    EXPECT_TRUE(openbox::parseKeyBindings(xfwmChannel).empty());
    EXPECT_TRUE(openbox::parseKeyBindings(openboxConfig.first(openboxConfig.size() / 2)).empty());
    EXPECT_TRUE(kwin::parseKeyBindings("[kwin\nnot a key file").empty());
    // In "A--" and "Ctrl++" the last separator character is the key itself, so it gives keysym
    // 0x2d or 0x2b rather than a parse failure.
    EXPECT_EQ(openbox::parseKey("A--"), chord(0x2d, alt));
    EXPECT_EQ(kwin::parseShortcut("Ctrl++"), chord(0x2b, control));
}

TEST(WindowManagerKeyBindings, OnlyTheRunningManagersOwnSettingsAreRead) {
    // The parenthesised forks map to their own stores: Marco to marco, Muffin to muffin. Plain
    // Metacity, GNOME Shell and Mutter share gnome, and an unknown or empty name gives none.
    const std::pair<const char*, KeyBindingStore> names[] = {
        {"Metacity (Marco)", KeyBindingStore::marco},
        {"Metacity", KeyBindingStore::gnome},
        {"GNOME Shell", KeyBindingStore::gnome},
        {"Mutter", KeyBindingStore::gnome},
        {"Mutter (Muffin)", KeyBindingStore::muffin},
        {"Xfwm4", KeyBindingStore::xfwm},
        {"Openbox", KeyBindingStore::openbox},
        {"KWin", KeyBindingStore::kwin},
        {"i3", KeyBindingStore::none},
        {"", KeyBindingStore::none},
    };
    for (const auto& [name, store] : names)
        EXPECT_EQ(keyBindingStoreOf(QString::fromUtf8(name)), store) << name;
}

} // namespace
} // namespace orbitdeck

/*
 * Reads xfwm4's key bindings from the xfce4-keyboard-shortcuts channel. A walk three properties
 * deep collects the accelerator names under /xfwm4/custom and /xfwm4/default, and
 * parseGtkAccelerators turns the chosen set into chords. keyBindings() tries the channel's file in
 * each configuration folder in turn and returns the first one that parses.
 */
#include "platform/xfwm_key_bindings.h"

#include "platform/config_home.h"
#include "platform/durable_file.h"
#include "platform/gtk_accelerator.h"
#include "platform/platform_log.h"
#include "platform/xfconf_channel.h"

namespace orbitdeck::xfwm {

namespace {

const QString channelFile =
    QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml");

} // namespace

std::optional<std::vector<KeyChord>> parseKeyBindings(const QByteArray& channel) {
    QStringList custom;
    QStringList standard;
    bool xfwm = false;
    // Down to a binding: xfwm4, its set, the accelerator.
    const bool read =
        xfconf::walkProperties(channel, u"xfce4-keyboard-shortcuts", 3,
                               [&](std::span<const QString> path, const QXmlStreamAttributes&) {
                                   if (path[0] != u"xfwm4")
                                       return xfconf::Walk::on;
                                   // Any xfwm4 property, even one with no bindings under it, marks
                                   // the channel as holding an xfwm4 part.
                                   xfwm = true;
                                   if (path.size() == 3 && path[1] == u"custom")
                                       custom.append(path[2]);
                                   else if (path.size() == 3 && path[1] == u"default")
                                       standard.append(path[2]);
                                   return xfconf::Walk::on;
                               });
    if (!read || !xfwm)
        return std::nullopt;
    // "override" marks the custom set as the user's; it names no key.
    custom.removeAll(QStringLiteral("override"));
    // A custom set left empty after dropping "override" falls back to the default set.
    return parseGtkAccelerators(custom.isEmpty() ? standard : custom);
}

std::vector<KeyChord> keyBindings() {
    for (const QString& path : configFiles(channelFile)) {
        const FileReadResult read = readFileCapped(path, maxChannelBytes);
        if (const auto* bytes = std::get_if<QByteArray>(&read)) {
            // A file that reads but holds no xfwm4 part lets the next folder's file be tried.
            if (auto chords = parseKeyBindings(*bytes))
                return std::move(*chords);
        } else if (!std::holds_alternative<FileMissing>(read)) {
            qCInfo(platformLog) << "cannot read Xfce's keyboard shortcuts" << path;
        }
    }
    return {};
}

} // namespace orbitdeck::xfwm

/*
 * Works out whether the desktop wants a light or dark look and reduced motion, asking GNOME's
 * GSettings and KDE's kdeglobals, and keeps the latest answer on the main thread.
 * readDesktopPreferences decides which desktop to ask first, and merged asks the other one only
 * for what is still open. DesktopPreferencesWatch runs its reader on Qt's global thread pool and
 * posts the answer back to the main thread as a queued call. It emits changed only when the answer
 * differs from the stored one. A refresh asked for while a read runs is kept as one follow-up
 * read, so at most one read is in flight.
 */
#include "platform/desktop_appearance.h"

#include "platform/desktop_settings.h"
#include "platform/main_thread.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace orbitdeck {
namespace {

const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");

DesktopPreferences askGnome() {
    using namespace desktop_settings;
    DesktopPreferences answer;
    // Without a color-scheme value the appearance stays none, even when a gtk-theme is set,
    // because the theme is only consulted inside appearanceFromGnome.
    if (const auto scheme = gsettingsString(gnomeInterface, QStringLiteral("color-scheme")))
        answer.appearance = appearanceFromGnome(
            *scheme,
            gsettingsString(gnomeInterface, QStringLiteral("gtk-theme")).value_or(QString()));
    // The flag is inverted: animations switched off means reduce motion.
    if (const auto animations = gsettingsBool(gnomeInterface, QStringLiteral("enable-animations")))
        answer.reduceMotion = !*animations;
    return answer;
}

DesktopPreferences askKde() {
    const auto contents = desktop_settings::kdeGlobals();
    // No readable kdeglobals leaves both values none, so merged takes everything from the other
    // desktop.
    if (!contents)
        return {};
    return {.appearance = appearanceFromKdeGlobals(*contents),
            .reduceMotion = reduceMotionFromKdeGlobals(*contents)};
}

// first's answers, with second asked only for what first left open.
DesktopPreferences merged(DesktopPreferences first, DesktopPreferences (*second)()) {
    // When first has answered both, second is never called, which spares a second read.
    if (first.appearance && first.reduceMotion)
        return first;
    const DesktopPreferences more = second();
    // Example: KDE says dark but has no AnimationDurationFactor, so GNOME is asked and only its
    // reduceMotion is used.
    return {.appearance = first.appearance ? first.appearance : more.appearance,
            .reduceMotion = first.reduceMotion ? first.reduceMotion : more.reduceMotion};
}

} // namespace

std::optional<DesktopAppearance> appearanceFromGnome(const QString& colorScheme,
                                                     const QString& gtkTheme) {
    if (colorScheme == u"prefer-dark")
        return DesktopAppearance::dark;
    if (colorScheme == u"prefer-light")
        return DesktopAppearance::light;
    // Any value other than the three known ones gives none. Under "default", "Adwaita-dark" gives
    // dark and "Adwaita" gives light, with the suffix matched case-insensitively.
    if (colorScheme != u"default")
        return std::nullopt;
    return gtkTheme.endsWith(u"-dark", Qt::CaseInsensitive) ? DesktopAppearance::dark
                                                            : DesktopAppearance::light;
}

std::optional<DesktopAppearance> appearanceFromKdeGlobals(const QByteArray& contents) {
    const auto background =
        desktop_settings::iniValue(contents, "Colors:Window", "BackgroundNormal");
    if (!background)
        return std::nullopt;
    // BackgroundNormal is "r,g,b" with channels from 0 to 255; any parts past the third are
    // ignored.
    const QList<QByteArray> parts = background->split(',');
    if (parts.size() < 3)
        return std::nullopt;
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channels[i] = parts[i].trimmed().toInt(&ok) / 255.0;
        // A channel that is no integer, or lies outside 0 to 255, makes the whole answer none.
        if (!ok || channels[i] < 0 || channels[i] > 1)
            return std::nullopt;
    }
    // Rec. 709 weights are applied straight to the scaled channels. Example: 49,54,59 gives about
    // 0.041 + 0.151 + 0.017 = 0.209, which is below 0.5, so dark.
    const double luminance = 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
    return luminance < 0.5 ? DesktopAppearance::dark : DesktopAppearance::light;
}

std::optional<bool> reduceMotionFromKdeGlobals(const QByteArray& contents) {
    const auto factor = desktop_settings::iniValue(contents, "KDE", "AnimationDurationFactor");
    if (!factor)
        return std::nullopt;
    bool ok = false;
    const double value = factor->toDouble(&ok);
    // Unparsable or negative factors give none. Only exactly 0 counts as reduced motion, so 0.5
    // answers false.
    if (!ok || value < 0)
        return std::nullopt;
    return value == 0;
}

DesktopPreferences readDesktopPreferences() {
    if (desktop_settings::onKdeSession())
        return merged(askKde(), askGnome);
    return merged(askGnome(), askKde);
}

DesktopPreferencesWatch::DesktopPreferencesWatch(Reader reader, QObject* parent)
    : QObject(parent)
    , reader_(std::move(reader)) {
    // GNOME announces its changes; KDE's file is read again when the window hides.
    auto* gnome = new desktop_settings::GsettingsWatch(gnomeInterface,
                                                       {QStringLiteral("color-scheme"),
                                                        QStringLiteral("gtk-theme"),
                                                        QStringLiteral("enable-animations")},
                                                       this);
    connect(gnome, &desktop_settings::GsettingsWatch::changed, this,
            &DesktopPreferencesWatch::refresh);
    // Starts the first read; current_ stays all none until it answers.
    refresh();
}

DesktopPreferencesWatch::~DesktopPreferencesWatch() {
    *alive_ = false;
}

void DesktopPreferencesWatch::refresh() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Refreshes arriving during a read collapse into a single read after it.
    if (reading_) {
        readAgain_ = true;
        return;
    }
    reading_ = true;
    // The task copies reader and alive instead of reading members, so the worker thread never
    // touches the watch itself.
    QThreadPool::globalInstance()->start([this, reader = reader_, alive = alive_] {
        const DesktopPreferences answer = reader();
        // Back on the main thread; the watch may be gone by then (alive is only touched there).
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, answer, alive] {
                if (*alive)
                    answered(answer);
            },
            Qt::QueuedConnection);
    });
}

void DesktopPreferencesWatch::answered(const DesktopPreferences& answer) {
    // Cleared before changed is emitted, so a slot that calls refresh starts a real read rather
    // than only setting readAgain_.
    reading_ = false;
    const bool isNew = answer != current_;
    current_ = answer;
    if (isNew)
        emit changed();
    // A refresh asked for during the read runs now, after the new answer is stored.
    if (std::exchange(readAgain_, false))
        refresh();
}

} // namespace orbitdeck

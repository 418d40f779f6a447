/*
 * Reads desktop settings from three kinds of source: GSettings through GIO, INI-style files such
 * as kdeglobals and GTK's settings.ini, and an XSETTINGS manager for the icon theme. GLib objects
 * are held in unique_ptrs with their unref functions, so every early return releases them.
 * GSettings is used only when a backend is reachable and only through installed schemas with a
 * fixed path; otherwise reads answer none and writes answer false. GsettingsWatch turns GLib's
 * "changed" signal into a Qt signal, and turns GLib's main loop with a timer when Qt's dispatcher
 * is not GLib-based.
 */
#include "platform/desktop_settings.h"

#include "platform/config_home.h"
#include "platform/durable_file.h"
#include "platform/main_thread.h"
#include "platform/platform_log.h"
#include "platform/session_bus.h"
#include "platform/xsettings_watch.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

// GLib names a structure field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <memory>

namespace orbitdeck::desktop_settings {

namespace {

// Also used as the cap for GTK's settings.ini. A read that readFileCapped does not return as
// contents gives none.
constexpr qint64 kdeGlobalsCap = 1024 * 1024;
// Without GLib's loop inside Qt's, GLib's announcements are collected this often.
constexpr int pumpIntervalMs = 500;

struct SchemaUnref {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct VariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using Schema = std::unique_ptr<GSettingsSchema, SchemaUnref>;
using Settings = std::unique_ptr<GSettings, ObjectUnref>;
using Variant = std::unique_ptr<GVariant, VariantUnref>;

bool gsettingsUsable() {
    // GSettings is used only when GSETTINGS_BACKEND names a backend or a session bus is
    // advertised.
    return qEnvironmentVariableIsSet("GSETTINGS_BACKEND") || sessionBusAdvertised();
}

// The installed schema, when it has a fixed path (a relocatable one needs a path of its own).
Schema installedSchema(const QString& id) {
    if (!gsettingsUsable())
        return nullptr;
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return nullptr;
    // Recursive lookup also searches parent sources; a schema that is not installed gives null.
    Schema schema(g_settings_schema_source_lookup(source, id.toUtf8().constData(), TRUE));
    if (schema && g_settings_schema_get_path(schema.get()) == nullptr)
        return nullptr;
    return schema;
}

Settings open(const Schema& schema) {
    // Null backend and null path mean the default backend and the schema's own path.
    return Settings(g_settings_new_full(schema.get(), nullptr, nullptr));
}

// Only strings, booleans and string arrays convert; any other type gives an invalid QVariant,
// which the typed reads reject.
QVariant converted(GVariant* value) {
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
        return QString::fromUtf8(g_variant_get_string(value, nullptr));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
        return g_variant_get_boolean(value) != FALSE;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        QStringList items;
        gsize count = 0;
        const gchar** strings = g_variant_get_strv(value, &count);
        for (gsize i = 0; i < count; ++i)
            items.append(QString::fromUtf8(strings[i]));
        // g_variant_get_strv returns strings that stay owned by the variant, so only the array is
        // freed.
        g_free(strings);
        return items;
    }
    return {};
}

} // namespace

std::optional<QVariant> gsettingsValue(const QString& schemaId, const QString& key) {
    const Schema schema = installedSchema(schemaId);
    // None for a missing schema or key; a value that cannot be fetched comes back as an invalid
    // QVariant.
    if (!schema || !g_settings_schema_has_key(schema.get(), key.toUtf8().constData()))
        return std::nullopt;
    const Settings settings = open(schema);
    const Variant value(g_settings_get_value(settings.get(), key.toUtf8().constData()));
    return value ? converted(value.get()) : QVariant();
}

std::optional<QString> gsettingsString(const QString& schema, const QString& key) {
    const auto value = gsettingsValue(schema, key);
    if (!value || value->typeId() != QMetaType::QString)
        return std::nullopt;
    return value->toString();
}

std::optional<bool> gsettingsBool(const QString& schema, const QString& key) {
    const auto value = gsettingsValue(schema, key);
    if (!value || value->typeId() != QMetaType::Bool)
        return std::nullopt;
    return value->toBool();
}

// Every string and string-list value in the schema, flattened in key order; other types are
// skipped.
QStringList gsettingsTexts(const QString& schemaId) {
    QStringList texts;
    const Schema schema = installedSchema(schemaId);
    if (!schema)
        return texts;
    const Settings settings = open(schema);
    gchar** keys = g_settings_schema_list_keys(schema.get());
    for (gchar** key = keys; *key != nullptr; ++key) {
        const QVariant value = converted(Variant(g_settings_get_value(settings.get(), *key)).get());
        if (value.typeId() == QMetaType::QString)
            texts.append(value.toString());
        else if (value.typeId() == QMetaType::QStringList)
            texts.append(value.toStringList());
    }
    g_strfreev(keys);
    return texts;
}

bool setGsettingsStrings(const QString& schemaId, const QString& key,
                         const std::vector<std::string>& items) {
    const QByteArray name = key.toUtf8();
    const Schema schema = installedSchema(schemaId);
    if (!schema || !g_settings_schema_has_key(schema.get(), name.constData()))
        return false;
    GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema.get(), name.constData());
    // Only a key typed as a string array is written; any other type answers false before anything
    // is stored.
    const bool isList = g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey),
                                             G_VARIANT_TYPE_STRING_ARRAY);
    g_settings_schema_key_unref(schemaKey);
    if (!isList)
        return false;
    std::vector<const gchar*> strings;
    for (const std::string& item : items) {
        // Also false for an embedded NUL.
        if (!g_utf8_validate(item.data(), static_cast<gssize>(item.size()), nullptr)) {
            qCWarning(platformLog) << "not stored in" << schemaId << key << ": an item is no text";
            return false;
        }
        // The pointers borrow from items, which outlives the set call.
        strings.push_back(item.c_str());
    }
    // g_settings_set_strv needs a NULL-terminated array.
    strings.push_back(nullptr);
    const Settings settings = open(schema);
    // A locked key, or a set the backend rejects, answers false with a warning.
    if (!g_settings_is_writable(settings.get(), name.constData()) ||
        !g_settings_set_strv(settings.get(), name.constData(), strings.data())) {
        qCWarning(platformLog) << "cannot write" << schemaId << key;
        return false;
    }
    return true;
}

GsettingsWatch::GsettingsWatch(const QString& schemaId, const QStringList& keys, QObject* parent)
    : QObject(parent) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const Schema schema = installedSchema(schemaId);
    if (!schema)
        return;
    // Made on the main thread, so GLib announces changes in its default main context.
    GSettings* settings = open(schema).release();
    // Owns the reference released from the unique_ptr; the destructor drops it.
    settings_ = settings;
    g_signal_connect(settings, "changed", G_CALLBACK(&GsettingsWatch::onChanged), this);
    // GSettings guarantees change notices only for keys that have been read, so each wanted key is
    // read once and its value dropped. Keys the schema lacks are skipped.
    for (const QString& key : keys)
        if (g_settings_schema_has_key(schema.get(), key.toUtf8().constData()))
            g_variant_unref(g_settings_get_value(settings, key.toUtf8().constData()));
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr || !dispatcher->inherits("QEventDispatcherGlib")) {
        // Qt runs its own loop (QT_NO_GLIB): GLib's is turned by hand.
        auto* pump = new QTimer(this);
        connect(pump, &QTimer::timeout, this, [] {
            // Drains every pending GLib event without blocking, so changes arrive up to one pump
            // interval late.
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
        });
        pump->start(pumpIntervalMs);
    }
}

GsettingsWatch::~GsettingsWatch() {
    if (settings_ == nullptr)
        return;
    // Handlers are disconnected before unref, so no callback can reach a destroyed watch through
    // this pointer.
    g_signal_handlers_disconnect_by_data(settings_, this);
    g_object_unref(settings_);
}

void GsettingsWatch::onChanged(void*, const char* key, void* self) {
    // The user data registered in the constructor is the watch itself.
    emit static_cast<GsettingsWatch*>(self)->changed(QString::fromUtf8(key));
}

std::optional<QByteArray> kdeGlobals() {
    auto read = readFileCapped(configHome() + QStringLiteral("/kdeglobals"), kdeGlobalsCap);
    // Any outcome other than contents yields none.
    if (auto* contents = std::get_if<QByteArray>(&read))
        return std::move(*contents);
    return std::nullopt;
}

std::optional<QByteArray> iniValue(const QByteArray& contents, const QByteArray& group,
                                   const QByteArray& key) {
    // Example: "[Icons]\nTheme = Papirus" with group Icons and key Theme gives "Papirus". The
    // first match in the group wins, and keys compare case-sensitively after trimming.
    const QByteArray header = '[' + group + ']';
    bool inGroup = false;
    // Line by line in place: a list of every line would cost many times the file in copies.
    const QByteArrayView text(contents);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        // A last line with no newline runs to the end of the text.
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.startsWith('[')) {
            inGroup = line == header;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Lines without '=', or with '=' first, are skipped.
        if (inGroup && equals > 0 && line.first(equals).trimmed() == key)
            return line.sliced(equals + 1).trimmed().toByteArray();
    }
    return std::nullopt;
}

bool onKdeSession() {
    // Matches "KDE" as a case-sensitive substring anywhere in the variable, unlike
    // onGnomeLikeSession, which splits on ':' and compares whole names case-insensitively.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(u"KDE");
}

namespace {

bool onGnomeLikeSession() {
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    for (const QString& desktop : desktops) {
        for (const char* gnomeLike : {"GNOME", "Unity", "Budgie", "Pantheon"}) {
            if (desktop.compare(QLatin1String(gnomeLike), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

QString iconThemeName() {
    // Where a manager runs, it speaks for the desktop: Xfce, MATE, Cinnamon and LXDE keep their
    // theme nowhere else read here, and GNOME's and Plasma's daemons announce theirs there too.
    if (const auto announced = announcedXsettings()) {
        if (const auto theme = xsettings::text(*announced, xsettings::iconThemeName);
            theme && !theme->empty())
            return QString::fromStdString(*theme);
    }
    // On a KDE session the answer is kdeglobals' theme or "breeze", so the later sources are never
    // tried there.
    if (onKdeSession()) {
        const auto globals = kdeGlobals();
        const auto theme = globals ? iniValue(*globals, "Icons", "Theme") : std::nullopt;
        return theme && !theme->isEmpty() ? QString::fromUtf8(*theme) : QStringLiteral("breeze");
    }
    if (onGnomeLikeSession()) {
        if (const auto theme = gsettingsString(QStringLiteral("org.gnome.desktop.interface"),
                                               QStringLiteral("icon-theme"));
            theme && !theme->isEmpty())
            return *theme;
    }
    // Empty names count as unset at every step; "hicolor" is the last resort.
    auto read =
        readFileCapped(configHome() + QStringLiteral("/gtk-3.0/settings.ini"), kdeGlobalsCap);
    if (const auto* contents = std::get_if<QByteArray>(&read)) {
        if (const auto theme = iniValue(*contents, "Settings", "gtk-icon-theme-name");
            theme && !theme->isEmpty())
            return QString::fromUtf8(*theme);
    }
    return QStringLiteral("hicolor");
}

} // namespace orbitdeck::desktop_settings

// The export and import of layout backups, on the organiser.
#include "onboarding/backup_file_chooser.h"
#include "onboarding/layout_backup.h"
#include "onboarding/library_organizer.h"
#include "platform/background_work.h"
#include "platform/durable_file.h"
#include "platform/main_thread.h"
#include "window/layout_state.h"
#include "window/library_commit.h"
#include "window/library_state.h"
#include "window/localization.h"
#include "window/paging_state.h"
#include "window/toast_state.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <unordered_set>
#include <utility>

namespace orbitdeck {

namespace {

// A backup is a few kilobytes; anything far larger is not one.
constexpr qint64 maxBackupBytes = 64 * 1024 * 1024;

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString appVersion() {
    const QString version = QCoreApplication::applicationVersion();
    // An empty application version is written as "?", so the backup's version field always has a
    // value.
    return version.isEmpty() ? QStringLiteral("?") : version;
}

// What stopped a backup being written, in the user's words; the log keeps the system's reason.
QString writeFailureText(int error, const std::filesystem::path& file, LibraryLanguage language) {
    const std::vector<FormatArgument> folder{pathText(file.parent_path())};
    // Each errno maps to one message. Missing-folder, permission and read-only errors name the
    // parent folder, EISDIR names only the file name, and any other code names the whole path.
    // ENOSPC and EDQUOT share the disk-space message, which names no path.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return localizedFormat(QStringLiteral("The folder “%@” doesn’t exist."), language, folder);
    case EACCES:
    case EPERM:
        return localizedFormat(QStringLiteral("You don’t have permission to save in “%@”."),
                               language, folder);
    case EROFS:
        return localizedFormat(QStringLiteral("The disk holding “%@” is read-only."), language,
                               folder);
    case ENOSPC:
    case EDQUOT:
        return localized(QStringLiteral("There isn’t enough space on the disk."), language);
    case EISDIR:
        return localizedFormat(QStringLiteral("A folder named “%@” is already there."), language,
                               {pathText(file.filename())});
    default:
        return localizedFormat(QStringLiteral("The layout couldn’t be written to “%@”."), language,
                               {pathText(file)});
    }
}

std::chrono::sys_seconds now(const std::function<std::chrono::system_clock::time_point()>& clock) {
    // Floors to whole seconds, so the date stored in the backup and the file name suggested from
    // it agree. An empty clock function falls back to the system clock.
    return std::chrono::floor<std::chrono::seconds>(clock ? clock()
                                                          : std::chrono::system_clock::now());
}

} // namespace

void LibraryOrganizer::exportLayoutBackup() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const QByteArray data = parts_.settings.data(WindowSettings::layoutKey);
    const HiddenIDs& hidden = parts_.library.hiddenIDs();
    // The stored layout bytes, the hidden ids and the sort's raw name are captured and encoded
    // before the dialog opens. The bytes written are therefore those of the moment of export,
    // whatever changes while the dialog is up.
    const LayoutBackup backup{
        .format = LayoutBackup::currentFormat,
        .appVersion = appVersion().toStdString(),
        .exportedAt = now(parts_.clock),
        .layout = data.toStdString(),
        .hidden = std::vector<std::string>(hidden.begin(), hidden.end()),
        .sort = rawValue(parts_.settings.sortValue()).toStdString(),
    };
    const QByteArray bytes = QByteArray::fromStdString(encodeLayoutBackup(backup));
    const QString name = QString::fromStdString(suggestedBackupFileName(backup.exportedAt));
    // Whether the dialog is cancelled or a file is chosen and written, the callback ends in
    // returnToSettings, so the closed sheet can come back either way.
    chooser_.chooseSaveLocation(name, [this, bytes](std::optional<std::filesystem::path> file) {
        if (file)
            writeBackup(*file, bytes);
        returnToSettings();
    });
}

void LibraryOrganizer::returnToSettings() {
    // std::exchange clears the flag as it reads it. Only the first call after a flow goes on, and
    // any later call returns at once.
    if (!std::exchange(reopenSettings_, false))
        return;
    WindowLifecycle& lifecycle = parts_.lifecycle;
    // Drops a connection still waiting from an earlier flow, so two handlers never both reopen the
    // sheet.
    disconnect(afterAlert_);
    if (lifecycle.uninstallError().isEmpty()) {
        lifecycle.setAppearanceOpen(true);
        return;
    }
    // The alert lies under the sheet: the sheet waits until the alert has been read.
    afterAlert_ = connect(&lifecycle, &WindowLifecycle::uninstallErrorChanged, this, [this] {
        // Runs on each change of the uninstall error but acts only once the error is empty again.
        // It then disconnects itself before opening the sheet.
        if (!parts_.lifecycle.uninstallError().isEmpty())
            return;
        disconnect(afterAlert_);
        parts_.lifecycle.setAppearanceOpen(true);
    });
}

void LibraryOrganizer::writeBackup(const std::filesystem::path& file, const QByteArray& bytes) {
    // Written whole or not at all: a failed write leaves the old file in place.
    const int failure = saveChosenFile(pathText(file), bytes);
    const LibraryLanguage language = parts_.settings.languageValue();
    if (failure != 0) {
        showBackupError(QStringLiteral("Couldn’t export the layout"),
                        writeFailureText(failure, file, language));
        return;
    }
    // The success toast is the localized title, a localized separator and the bare file name, not
    // the full path.
    parts_.toasts.showToast(localized(QStringLiteral("Layout exported"), language) +
                            localized(QStringLiteral(" · "), language) + pathText(file.filename()));
}

void LibraryOrganizer::showBackupError(const QString& titleKey, const QString& message) {
    // The message is stored and announced before the alert is shown, so backupError already holds
    // it when the alert appears. The title is passed on as the string it was given, while the
    // message comes already localized.
    backupError_ = message;
    emit backupErrorChanged();
    parts_.lifecycle.showError(titleKey, message);
}

void LibraryOrganizer::importLayoutBackup() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // A cancelled dialog goes straight back to settings. A chosen file leaves that to the end of
    // the background read.
    chooser_.chooseFileToOpen([this](std::optional<std::filesystem::path> file) {
        if (file)
            readBackup(*file);
        else
            returnToSettings();
    });
}

void LibraryOrganizer::readBackup(const std::filesystem::path& file) {
    // A second read while one runs is dropped without returning to settings; the running read does
    // that when it ends.
    if (readingBackup_)
        return;
    readingBackup_ = true;
    // The installed ids are copied on the main thread and captured by value, so the background
    // task reads no library state.
    const std::vector<std::string> installed = parts_.library.appIDs();
    // A backup may hold millions of ids; reading, decoding and sorting them must not stall the
    // window.
    runInBackground(
        this,
        [path = pathText(file), installed]() -> std::optional<DecodedBackup> {
            // Anything but bytes from the capped read, and any bytes that fail to decode, end as
            // nullopt. applyBackup reports that as a file that is no backup.
            const FileReadResult read = readFileCapped(path, maxBackupBytes);
            const QByteArray* bytes = std::get_if<QByteArray>(&read);
            std::optional<LayoutBackup> backup =
                bytes ? decodeLayoutBackup(std::string_view(
                            bytes->constData(), static_cast<std::size_t>(bytes->size())))
                      : std::nullopt;
            if (!backup)
                return std::nullopt;
            DecodedBackup decoded{.backup = std::move(*backup), .hidden = {}, .hiddenMissing = 0};
            // The hidden ids move out of the vector into a set, which drops duplicates, and the
            // vector is emptied. hiddenMissing counts the set entries that are not installed. For
            // example, hidden {a, b, a} with installed {a} gives the set {a, b} and a count of 1.
            decoded.hidden = HiddenIDs(std::make_move_iterator(decoded.backup.hidden.begin()),
                                       std::make_move_iterator(decoded.backup.hidden.end()));
            decoded.backup.hidden = {};
            const std::unordered_set<std::string> known(installed.begin(), installed.end());
            decoded.hiddenMissing = static_cast<std::size_t>(std::ranges::count_if(
                decoded.hidden, [&](const std::string& id) { return !known.contains(id); }));
            return decoded;
        },
        [this](std::optional<DecodedBackup> decoded) {
            // Back on the main thread, the flag clears first so a new import can start. The result
            // is then applied and the sheet restored.
            readingBackup_ = false;
            applyBackup(std::move(decoded));
            returnToSettings();
        });
}

void LibraryOrganizer::applyBackup(std::optional<DecodedBackup> decoded) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const LibraryLanguage language = parts_.settings.languageValue();
    if (!decoded) {
        showBackupError(
            QStringLiteral("Couldn’t import the layout"),
            localized(QStringLiteral("This file isn’t a Orbitdeck layout backup."), language));
        return;
    }
    const LayoutBackup* backup = &decoded->backup;
    WindowSettings& settings = parts_.settings;
    LibraryCommit& commit = parts_.commit;
    // The current layout bytes, hidden ids and sort are pushed as one undo step before anything
    // changes, so a single undo restores all three together.
    commit.pushUndo(LibraryUndo{LibraryUndo::Backup{
        .data = settings.data(WindowSettings::layoutKey),
        .ids = parts_.library.hiddenIDs(),
        .sort = settings.sortValue(),
    }});
    LibraryLayout layout = commit.restoredLayout(QByteArray::fromStdString(backup->layout));

    // Not installed: the hidden ones counted in the background, and those only the layout names.
    std::size_t missing = decoded->hiddenMissing;
    // Each distinct laid-out id that is neither installed nor hidden adds one. Hidden ids were
    // already counted in the background, so no id counts twice. For example, 2 missing hidden ids
    // plus a layout naming an uninstalled, unhidden x twice gives 3.
    const std::vector<std::string> laidOut = layout.allApplicationIDs();
    for (const std::string& id : std::unordered_set<std::string>(laidOut.begin(), laidOut.end()))
        if (!parts_.library.app(id) && !decoded->hidden.contains(id))
            ++missing;

    const CommitResult restored = commit.replaceLayout(std::move(layout), LayoutAnimation::refresh);
    // A name that is no sort order leaves the current one.
    if (const auto sort = backup->sort ? librarySortFromRawValue(*backup->sort) : std::nullopt)
        settings.setSortValue(*sort);
    parts_.paging.setPage(0);
    // both merges the layout's and the hidden set's commit results into the single outcome that
    // tell reports.
    const CommitResult saved = both(restored, commit.storeHidden(std::move(decoded->hidden)));

    // The toast is the title, then a separator and a missing count when the count is above 0, then
    // the undo hint. With 3 missing it reads as the title, the separator, "3 not installed" and
    // the hint.
    QString toast = localized(QStringLiteral("Layout imported"), language);
    if (missing > 0)
        toast += localized(QStringLiteral(" · "), language) +
                 localizedFormat(QStringLiteral("%lld not installed"), language,
                                 {static_cast<qint64>(missing)});
    commit.tell(saved, toast + localized(QStringLiteral(" · ⌘Z"), language));
}

} // namespace orbitdeck

/*
 * Reverts the newest entry popped from LibraryCommit and records changes to the hidden set as
 * undoable steps. undo dispatches on the entry's variant: a layout snapshot, a hidden-set change,
 * a backup of layout, sort and hidden ids, or an uninstall, which moves the bundle back out of the
 * Trash before restoring the layout data. The hide and unhide methods change the hidden set
 * through updateHiddenUndoably, which records the step that undo later reverts, and then report
 * the result with a toast.
 */
#include "arranging/undo_actions.h"

#include "platform/main_thread.h"
#include "window/localization.h"
#include "window/selection_state.h"
#include "window/window_control.h"
#include "window/window_lifecycle.h"
#include "window/window_settings.h"

namespace orbitdeck {

UndoActions::UndoActions(Parts parts, QObject* parent)
    : QObject(parent)
    , parts_(std::move(parts)) {}

void UndoActions::undo() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    LibraryCommit& commit = parts_.commit;
    // The popped entry is consumed whatever happens next.
    std::optional<LibraryUndo> entry = commit.popUndo();
    if (!entry)
        return;
    const QString undone = localized(QStringLiteral("Undone"), parts_.settings.languageValue());
    std::visit(
        [&](auto& step) {
            using Step = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<Step, LibraryUndo::Layout>) {
                commit.tell(commit.restoreLayout(step.data, LayoutAnimation::undo), undone);
            } else if constexpr (std::is_same_v<Step, LibraryUndo::Hidden>) {
                commit.tell(commit.undoHidden(step), undone);
            } else if constexpr (std::is_same_v<Step, LibraryUndo::Backup>) {
                const CommitResult layout = commit.restoreLayout(step.data, LayoutAnimation::undo);
                parts_.settings.setSortValue(step.sort);
                // The layout and hidden-set results are merged with both, so a single toast
                // reports the whole backup.
                commit.tell(both(layout, commit.storeHidden(std::move(step.ids))), undone);
            } else {
                const auto& move = parts_.moveItem;
                // Without a moveItem function the step fails with the error text "unavailable".
                const std::optional<QString> error =
                    move ? move(step.trashURL, step.app.bundleURL())
                         : std::optional<QString>(QStringLiteral("unavailable"));
                const QString name = QString::fromStdString(step.app.displayName());
                // On failure the alert shows the error, and neither the layout data is restored
                // nor the applications rescanned.
                if (error) {
                    parts_.lifecycle.setUninstallError(name + QStringLiteral(": ") + *error);
                    return;
                }
                const CommitResult stored = commit.storeLayoutData(step.data);
                // The rescan makes the restored bundle reappear among the applications once its
                // layout data is back.
                parts_.window.refreshApps();
                commit.tell(stored, localizedFormat(QStringLiteral("“%@” restored"),
                                                    parts_.settings.languageValue(), {name}));
            }
        },
        entry->value);
}

void UndoActions::hide(const QString& appID) {
    hide(appID.toStdString());
}

void UndoActions::hide(const std::string& appID) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    LibraryCommit& commit = parts_.commit;
    const CommitResult hidden =
        commit.updateHiddenUndoably([&](HiddenIDs& ids) { ids.insert(appID); });
    const auto& selected = parts_.selection.selectedItem();
    // The selection is cleared only when it is this very application tile, so it never rests on a
    // tile that is now hidden.
    if (selected && *selected == LayoutItem::application(appID))
        parts_.selection.setSelectedItem(std::nullopt);
    // An id the library cannot name gives an empty name in the toast.
    const QString name =
        QString::fromStdString(parts_.library.displayName(appID).value_or(std::string()));
    commit.tell(hidden, localizedFormat(QStringLiteral("“%@” hidden · ⌘Z"),
                                        parts_.settings.languageValue(), {name}));
}

void UndoActions::unhideWithUndo(const QString& appID) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    LibraryCommit& commit = parts_.commit;
    // An empty id unhides every application.
    commit.tell(commit.updateHiddenUndoably([&](HiddenIDs& ids) {
        if (appID.isEmpty())
            ids.clear();
        else
            ids.erase(appID.toStdString());
    }));
}

// Unlike the single-id hide, this clears no selection and shows no toast.
CommitResult UndoActions::hide(const std::vector<std::string>& appIDs) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    return parts_.commit.updateHiddenUndoably(
        [&](HiddenIDs& ids) { ids.insert(appIDs.begin(), appIDs.end()); });
}

} // namespace orbitdeck

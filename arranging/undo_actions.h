#pragma once

// moc of Qt 6.4 cannot parse the concepts these pull in.
#ifndef Q_MOC_RUN
#include "window/library_commit.h"
#include "window/library_state.h"
#endif

#include "window/undoable_unhide.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace orbitdeck {

class SelectionState;
class WindowControl;
class WindowLifecycle;
class WindowSettings;

// Undo of the four kinds of step, and the hidden-set family.
class UndoActions : public QObject, public UndoableUnhide {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the arranging module")

public:
    struct Parts {
        LibraryCommit& commit;
        const LibraryState& library;
        // The selected tile, which a hide clears.
        SelectionState& selection;
        // The sort a backup's step restores; the language of the toasts.
        WindowSettings& settings;
        // The alert of an uninstall that cannot be undone.
        WindowLifecycle& lifecycle;
        // Rescans after an uninstall undone.
        WindowControl& window;
        // Moves a bundle back out of the Trash; an error text on failure.
        std::function<std::optional<QString>(const std::filesystem::path& from,
                                             const std::filesystem::path& to)>
            moveItem;
    };

    explicit UndoActions(Parts parts, QObject* parent = nullptr);

    // Pops and reverts the newest entry; nothing when the stack is empty.
    Q_INVOKABLE void undo();

    // Hides one application with an undo step and the toast "“%@” hidden · ⌘Z".
    Q_INVOKABLE void hide(const QString& appID);
    void hide(const std::string& appID);
    // The settings' action: one undo step, then unhide (empty id: all).
    void unhideWithUndo(const QString& appID) override;
    // Hides the applications with one undo step; the caller tells the result.
    [[nodiscard]] CommitResult hide(const std::vector<std::string>& appIDs);

private:
    Parts parts_;
};

} // namespace orbitdeck

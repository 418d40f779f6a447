#pragma once

#include "window/layout_state.h"
#include "window/library_state.h"
#include "window/undo_stack.h"

#include <QByteArray>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>

namespace orbitdeck {

class ToastState;
class WindowSettings;

// What a change of the stored library came to: made and stored, nothing to change, or made in
// memory only because the settings file could not be written.
enum class [[nodiscard]] CommitResult{
    changed,
    unchanged,
    notSaved,
};

// The one road by which the layout, the hidden set and the launch bookkeeping change and reach
// the settings file, with the undo steps they leave, and by which a failed save is told. Each
// change answers what came of it, so the action that made it tells a failed save in place of its
// own toast; a failure no action answers for (a preference, a write that waited for the lock) is
// told here as the settings signal it.
class LibraryCommit {
public:
    using LayoutChange = std::function<bool(LibraryLayout&)>;

    LibraryCommit(LayoutState& layout, LibraryState& library, WindowSettings& settings,
                  ToastState& toasts);
    ~LibraryCommit();
    LibraryCommit(const LibraryCommit&) = delete;
    LibraryCommit& operator=(const LibraryCommit&) = delete;

    // The layout commit: the change runs on a copy; when it reports a change and the copy
    // encodes, the stored bytes from before become an undo step (once loaded), the copy is
    // assigned with the spring and its bytes are stored at once. Otherwise nothing happens.
    [[nodiscard]] CommitResult updateLayout(bool recordUndo, const LayoutChange& change);
    // Assigns the layout stored bytes describe and stores those bytes as they are (an undo).
    [[nodiscard]] CommitResult restoreLayout(const QByteArray& data, LayoutAnimation animation);
    // Assigns a layout made elsewhere (a backup) and stores its encoding, when it has one.
    [[nodiscard]] CommitResult replaceLayout(LibraryLayout layout, LayoutAnimation animation);
    // Stores layout bytes without assigning them: the next restore from the store reads them.
    [[nodiscard]] CommitResult storeLayoutData(const QByteArray& data);
    // A fresh layout restored from bytes against the installed list.
    LibraryLayout restoredLayout(const QByteArray& data) const;

    // Assigns the hidden set as changed, rebuilds the lookup tables and stores it at once.
    [[nodiscard]] CommitResult updateHidden(const std::function<void(HiddenIDs&)>& change);
    // The same, leaving an undo step of the ids the change hid and showed.
    [[nodiscard]] CommitResult updateHiddenUndoably(const std::function<void(HiddenIDs&)>& change);
    // Shows again what step hid and hides again what it showed.
    [[nodiscard]] CommitResult undoHidden(const LibraryUndo::Hidden& step);
    [[nodiscard]] CommitResult storeHidden(HiddenIDs ids);
    // Writes the launch dates and counts to their settings.
    [[nodiscard]] CommitResult storeLaunchData();

    // Appends an undo entry, dropping the oldest beyond 30.
    void pushUndo(LibraryUndo entry);
    std::optional<LibraryUndo> popUndo();
    bool canUndo() const { return !undoStack_.empty(); }
    const UndoStack& undoStack() const { return undoStack_; }

    // The action's toast, or "Changes could not be saved" in its place when the change stayed in
    // memory only; an empty text shows nothing unless the save failed.
    void tell(CommitResult result, const QString& success = {}) const;

private:
    LayoutAnimation motion(LayoutAnimation wanted) const;
    CommitResult store(const char* key, const QByteArray& bytes);

    LayoutState& layout_;
    LibraryState& library_;
    WindowSettings& settings_;
    ToastState& toasts_;
    UndoStack undoStack_;
    QMetaObject::Connection unansweredFailures_;
};

// Two changes of one action taken together: not saved when either was not, else changed when
// either changed.
CommitResult both(CommitResult first, CommitResult second);

} // namespace orbitdeck

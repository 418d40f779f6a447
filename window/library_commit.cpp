/*
 * Applies changes to the layout, the hidden set and the launch data in memory first, then writes
 * their encoding to the settings, and reports each outcome as a CommitResult that tell turns into
 * a toast. Layout and hidden changes can push undo steps, whose count is mirrored into LayoutState
 * for QML. A save failure the settings report by themselves is caught by the connection the
 * constructor makes and toasted directly.
 */
#include "window/library_commit.h"

#include "platform/main_thread.h"
#include "window/localization.h"
#include "window/stored_library_data.h"
#include "window/toast_state.h"
#include "window/window_settings.h"

#include <algorithm>
#include <iterator>

namespace orbitdeck {

// The connection has no context object, so Qt does not break it when this object is destroyed; the
// destructor disconnects it because the lambda captures this.
LibraryCommit::LibraryCommit(LayoutState& layout, LibraryState& library, WindowSettings& settings,
                             ToastState& toasts)
    : layout_(layout)
    , library_(library)
    , settings_(settings)
    , toasts_(toasts)
    , unansweredFailures_(QObject::connect(&settings, &WindowSettings::saveFailed,
                                           [this] { tell(CommitResult::notSaved); })) {}

LibraryCommit::~LibraryCommit() {
    QObject::disconnect(unansweredFailures_);
}

LayoutAnimation LibraryCommit::motion(LayoutAnimation wanted) const {
    return settings_.motionAllowed() ? wanted : LayoutAnimation::none;
}

// Maps the write's success to changed and its failure to notSaved; unchanged never comes from
// here.
CommitResult LibraryCommit::store(const char* key, const QByteArray& bytes) {
    return settings_.setData(key, bytes) ? CommitResult::changed : CommitResult::notSaved;
}

CommitResult LibraryCommit::updateLayout(bool recordUndo, const LayoutChange& change) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // The change works on a copy, so a change that reports false, or a layout that cannot be
    // encoded, leaves the shown layout untouched.
    LibraryLayout copy = layout_.layout();
    if (!change(copy))
        return CommitResult::unchanged;
    const std::optional<std::string> encoded = copy.encodedSnapshot();
    if (!encoded)
        return CommitResult::unchanged;
    // The undo step holds the bytes still in the store, read before the new bytes are written;
    // before loading finishes no step is recorded.
    if (recordUndo && library_.loaded())
        pushUndo(LibraryUndo{LibraryUndo::Layout{settings_.data(WindowSettings::layoutKey)}});
    // The layout is assigned before the write, so a failed save still shows the change and answers
    // notSaved.
    layout_.setLayout(std::move(copy), motion(LayoutAnimation::spring));
    return store(WindowSettings::layoutKey, QByteArray::fromStdString(*encoded));
}

CommitResult LibraryCommit::restoreLayout(const QByteArray& data, LayoutAnimation animation) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    layout_.setLayout(restoredLayout(data), motion(animation));
    return store(WindowSettings::layoutKey, data);
}

CommitResult LibraryCommit::replaceLayout(LibraryLayout layout, LayoutAnimation animation) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const std::optional<std::string> encoded = layout.encodedSnapshot();
    layout_.setLayout(std::move(layout), motion(animation));
    // A layout without an encoding is shown but nothing is written, and the result still reads
    // changed.
    if (!encoded)
        return CommitResult::changed;
    return store(WindowSettings::layoutKey, QByteArray::fromStdString(*encoded));
}

CommitResult LibraryCommit::storeLayoutData(const QByteArray& data) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    return store(WindowSettings::layoutKey, data);
}

LibraryLayout LibraryCommit::restoredLayout(const QByteArray& data) const {
    LibraryLayout layout{.pageID = PageID{LayoutState::pageIdentity}, .graph = std::nullopt};
    // The current app ids are passed to restore, so the result is computed against the apps loaded
    // at the moment of the call.
    layout.restore(std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
                   library_.appIDs());
    return layout;
}

CommitResult LibraryCommit::updateHidden(const std::function<void(HiddenIDs&)>& change) {
    HiddenIDs ids = library_.hiddenIDs();
    change(ids);
    return storeHidden(std::move(ids));
}

CommitResult LibraryCommit::updateHiddenUndoably(const std::function<void(HiddenIDs&)>& change) {
    const HiddenIDs& before = library_.hiddenIDs();
    HiddenIDs after = before;
    change(after);
    LibraryUndo::Hidden step;
    // For example, before {a, b} and after {b, c} give hid {c} and showed {a}.
    std::ranges::set_difference(after, before, std::inserter(step.hid, step.hid.end()));
    std::ranges::set_difference(before, after, std::inserter(step.showed, step.showed.end()));
    pushUndo(LibraryUndo{std::move(step)});
    return storeHidden(std::move(after));
}

CommitResult LibraryCommit::undoHidden(const LibraryUndo::Hidden& step) {
    // Reverses a step: with hid {c} and showed {a}, the set {b, c} becomes {a, b}.
    return updateHidden([&](HiddenIDs& ids) {
        for (const std::string& id : step.hid)
            ids.erase(id);
        ids.insert(step.showed.begin(), step.showed.end());
    });
}

CommitResult LibraryCommit::storeHidden(HiddenIDs ids) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Sameness is judged before the assignment; a successful write of an equal set is reported as
    // unchanged, while a failed write stays notSaved.
    const bool same = ids == library_.hiddenIDs();
    library_.assignHidden(std::move(ids));
    const CommitResult stored = store(WindowSettings::hiddenKey,
                                      encodeHiddenIDs(library_.hiddenIDs()).value_or(QByteArray()));
    return same && stored == CommitResult::changed ? CommitResult::unchanged : stored;
}

CommitResult LibraryCommit::storeLaunchData() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // One map that cannot be encoded does not keep the other from being written.
    CommitResult result = CommitResult::unchanged;
    if (const auto dates = encodeRecentUse(library_.recentUse()))
        result = both(result, store(WindowSettings::lastOpenedKey, *dates));
    if (const auto counts = encodeLaunchCounts(library_.launchCounts()))
        result = both(result, store(WindowSettings::countKey, *counts));
    return result;
}

void LibraryCommit::pushUndo(LibraryUndo entry) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    undoStack_.push(std::move(entry));
    // LayoutState emits undoCountChanged only when this count differs from the one it holds.
    layout_.setUndoCount(static_cast<int>(undoStack_.size()));
}

std::optional<LibraryUndo> LibraryCommit::popUndo() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    std::optional<LibraryUndo> entry = undoStack_.pop();
    layout_.setUndoCount(static_cast<int>(undoStack_.size()));
    return entry;
}

void LibraryCommit::tell(CommitResult result, const QString& success) const {
    if (result == CommitResult::notSaved)
        toasts_.showToast(
            localized(QStringLiteral("Changes could not be saved"), settings_.languageValue()));
    else if (!success.isEmpty())
        toasts_.showToast(success);
}

// Precedence is notSaved over changed over unchanged: changed with notSaved gives notSaved,
// unchanged with changed gives changed.
CommitResult both(CommitResult first, CommitResult second) {
    if (first == CommitResult::notSaved || second == CommitResult::notSaved)
        return CommitResult::notSaved;
    if (first == CommitResult::changed || second == CommitResult::changed)
        return CommitResult::changed;
    return CommitResult::unchanged;
}

} // namespace orbitdeck

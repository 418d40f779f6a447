/*
 * Holds the window's current library layout for QML, with the animation it should be shown with,
 * the undo depth and an optional folder-title function. A layout is only ever assigned whole
 * through setLayout, which records the animation and emits one layoutChanged, so QML reads the new
 * list and its animation name together. The folder queries look the id up in the current layout
 * and answer empty or false when no folder has it.
 */
#include "window/layout_state.h"

#include "platform/main_thread.h"
#include "window/item_keys.h"

namespace orbitdeck {

// Starts with the fixed page identity and no graph, so pageItems is empty until a layout is
// assigned.
LayoutState::LayoutState(QObject* parent)
    : QObject(parent)
    , layout_{.pageID = PageID{pageIdentity}, .graph = std::nullopt} {}

void LayoutState::setLayout(LibraryLayout layout, LayoutAnimation animation) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    layout_ = std::move(layout);
    // The animation is stored before the signal, so a handler that reads the animation property
    // sees this assignment's value.
    animation_ = animation;
    emit layoutChanged();
}

QString LayoutState::animationName() const {
    switch (animation_) {
    case LayoutAnimation::none:
        return QStringLiteral("none");
    case LayoutAnimation::spring:
        return QStringLiteral("spring");
    case LayoutAnimation::undo:
        return QStringLiteral("undo");
    case LayoutAnimation::refresh:
        return QStringLiteral("refresh");
    }
    // Reached only for a value outside the four enumerators.
    return QStringLiteral("none");
}

std::vector<LayoutItem> LayoutState::pageItems() const {
    return layout_.pageItems();
}

bool LayoutState::hasFolder(const QString& folderID) const {
    return layout_.folder(FolderID{folderID.toStdString()}).has_value();
}

QString LayoutState::folderTitle(const LayoutFolder& folder) const {
    return folderTitle_ ? folderTitle_(folder) : QString::fromStdString(folder.name);
}

QString LayoutState::folderTitleOf(const QString& folderID) const {
    const auto folder = layout_.folder(FolderID{folderID.toStdString()});
    return folder ? folderTitle(*folder) : QString();
}

void LayoutState::setFolderTitle(std::function<QString(const LayoutFolder&)> title) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    folderTitle_ = std::move(title);
    emit folderTitlesChanged();
}

QStringList LayoutState::folderItems(const QString& folderID) const {
    const auto folder = layout_.folder(FolderID{folderID.toStdString()});
    return folder ? itemKeys(folder->items) : QStringList();
}

void LayoutState::setUndoCount(int count) {
    if (undoCount_ == count)
        return;
    undoCount_ = count;
    emit undoCountChanged();
}

} // namespace orbitdeck

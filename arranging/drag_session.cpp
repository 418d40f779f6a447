/*
 * Runs tile dragging for the launcher window. A DragPointer watches the window's pointer,
 * pressTile records a candidate press, and pointerMoved turns that press into a drag once it has
 * travelled dragDistance, provided no search is active and arranging (or the press's anyMode)
 * allows it. The rules in rules_ (the live reorder, the two page edges, leaving an open folder and
 * the long-press taps) call back into this session through lambdas, and the live rule's changed
 * callback mirrors its state into the shared SelectionState. A release inside the window requests
 * a drop and ends the drag; leaving the window starts a drag-out that ends in dragOutEnded.
 */
#include "arranging/drag_session.h"

#include "arranging/drag_pointer.h"
#include "arranging/drag_session_rules.h"
#include "arranging/layout_operations.h"
#include "arranging/rules/drag_payload.h"
#include "platform/main_thread.h"
#include "platform/scheduler.h"
#include "window/item_keys.h"
#include "window/layout_state.h"
#include "window/library_state.h"
#include "window/paging_state.h"
#include "window/qml_singleton.h"
#include "window/query_state.h"
#include "window/selection_state.h"
#include "window/visible_library.h"
#include "window/window_control.h"
#include "window/window_settings.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRectF>

#include <cmath>
#include <utility>

namespace orbitdeck {

std::optional<LayoutItem> keyItem(const QString& key) {
    return itemFromKey(key);
}

// When a sort other than manual is on, the move is made against the sorted page-item order the
// user sees. After a move that changed something, the sort switches to manual so the new place
// sticks; a move that changes nothing leaves the sort as it was.
bool moveNextToAsShown(const ShownOrder& shown, LayoutOperations& operations,
                       const LayoutItem& item, const LayoutItem& target, bool after,
                       bool recordUndo) {
    const LibrarySort sort = shown.settings.sortValue();
    const bool sorted = sort != LibrarySort::manual;
    std::optional<std::vector<LayoutItem>> order;
    if (sorted)
        order = shown.visible.sortedItems(shown.layout.layout().pageItems(), sort);
    const bool changed = operations.moveItem(item, target, after, order, recordUndo);
    if (changed && sorted)
        shown.settings.setSortValue(LibrarySort::manual);
    return changed;
}

DragSession::DragSession(Parts parts, LayoutOperations& operations, QObject* parent)
    : QObject(parent)
    , parts_(parts)
    , operations_(operations)
    , pointerWatch_(new DragPointer(this)) {
    Scheduler& scheduler = parts_.scheduler;
    // Every lambda below reaches this session, and some dereference rules_, so none of them may
    // run before reset has returned.
    rules_.reset(new DragRules{
        .live =
            LiveDrag(scheduler, this,
                     {.moveNextTo =
                          [this](const LayoutItem& item, const LayoutItem& target, bool after,
                                 bool recordUndo) {
                              // Live reorders go through the shown order, so a sorted view turns
                              // manual once a drag moves an item.
                              return moveNextToAsShown(shownOrder(), operations_, item, target,
                                                       after, recordUndo);
                          },
                      .clearSelection = [this] { parts_.selection.setSelectedItem(std::nullopt); },
                      .pointerButtonDown =
                          [] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); },
                      .changed = [this] { mirrorState(); }}),
        .leadingEdge = PageEdge(
            scheduler, this,
            {.advance = [this] { goToPage(parts_.paging.page() - 1); },
             .drop = [this](const LayoutItem& item,
                            bool didAdvance) { return dropOnEdgePage(item, didAdvance, -1); },
             .changed = [this] { emit edgesChanged(); }}),
        .trailingEdge = PageEdge(
            scheduler, this,
            {.advance = [this] { goToPage(parts_.paging.page() + 1); },
             .drop = [this](const LayoutItem& item,
                            bool didAdvance) { return dropOnEdgePage(item, didAdvance, 1); },
             .changed = [this] { emit edgesChanged(); }}),
        .folderLeave =
            FolderLeave(scheduler, this,
                        {.draggingItem = [this] { return rules_->live.draggingItem(); },
                         .openFolder = [this] { return parts_.selection.openFolder(); },
                         .moveOutOfFolder =
                             [this](const LayoutItem& item, const FolderID& folder) {
                                 // Moving an item out of a folder while dragging is recorded for
                                 // undo.
                                 operations_.moveOutOfFolder(item, folder, true);
                             },
                         .closeFolder = [this] { parts_.selection.setOpenFolder(std::nullopt); },
                         .startArranging = [this] { parts_.selection.setArranging(true); },
                         .resetLiveDrag = [this] { rules_->live.reset(); }}),
        .taps = {},
    });
    connect(pointerWatch_, &DragPointer::moved, this, &DragSession::pointerMoved);
    connect(pointerWatch_, &DragPointer::released, this, &DragSession::pointerReleased);
    // Closing the folder by any road ends a pending drag-out.
    connect(&parts_.selection, &SelectionState::suppressNextTapChanged, this, [this] {
        // Only the flag turning on counts, as the mark of a long press; turning it off is ignored.
        if (parts_.selection.suppressNextTap())
            rules_->taps.longPressed();
    });
    connect(&parts_.selection, &SelectionState::openFolderChanged, this, [this] {
        // Any change of the open folder drops a pending folder-leave before trying to anchor the
        // newly opened folder.
        rules_->folderLeave.cancel();
        anchorOpenedFolder();
    });
}

DragSession::~DragSession() = default;

bool DragSession::dragging() const {
    return rules_->live.draggingItem().has_value();
}

// The dragged item as its tile key, or an empty string when nothing is dragged.
QString DragSession::draggingItem() const {
    const auto& item = rules_->live.draggingItem();
    return item ? itemKey(*item) : QString();
}

bool DragSession::leadingEdgeLit() const {
    return rules_->leadingEdge.highlighted();
}

bool DragSession::trailingEdgeLit() const {
    return rules_->trailingEdge.highlighted();
}

void DragSession::attach(QQuickWindow* window) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    pointerWatch_->watch(window);
}

void DragSession::pressTile(const QString& key, QPointF scenePosition, const QString& icon,
                            double iconSize, bool anyMode) {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // pressedKey_ is cleared on release or when a drag starts, whereas lastPressedKey_ and
    // lastPressedAt_ stay until a folder opening uses them for its anchor.
    pressedKey_ = key;
    pressedAnyMode_ = anyMode;
    lastPressedKey_ = key;
    lastPressedAt_ = scenePosition;
    rules_->taps.pressed();
    pressedAt_ = scenePosition;
    pressedIcon_ = icon;
    pressedSize_ = iconSize;
}

void DragSession::pointerMoved(QPointF scenePosition, bool leftButtonDown) {
    if (dragging()) {
        // Once a drag-out has begun, pointer moves are ignored until dragOutEnded.
        if (draggingOut_)
            return;
        pointer_ = scenePosition;
        emit pointerChanged();
        const QQuickWindow* shown = pointerWatch_->window();
        // The pointer is in scene coordinates, so leaving the rectangle from the origin to the
        // window's size means it left the window; the drag-out starts only once because
        // draggingOut_ stays set.
        if (shown && !QRectF(0, 0, shown->width(), shown->height()).contains(scenePosition)) {
            draggingOut_ = true;
            emit draggingOutChanged();
            emit dragOutRequested();
        }
        return;
    }
    if (pressedKey_.isEmpty() || !leftButtonDown)
        return;
    const QPointF travel = scenePosition - pressedAt_;
    // A press at (100, 100) now at (103, 104) has travelled 5; the drag starts only once that
    // reaches dragDistance.
    if (std::hypot(travel.x(), travel.y()) < dragDistance)
        return;
    // The key is taken and cleared before the checks, so one press starts at most one drag, even
    // if the checks below refuse it.
    const QString key = std::exchange(pressedKey_, QString());
    const auto item = itemFromKey(key);
    // Only arranging mode drags; a search shows no arrangeable tiles.
    if (!item || parts_.search.isSearching() || !(pressedAnyMode_ || parts_.selection.arranging()))
        return;
    pointerWatch_->takeOver();
    pointer_ = scenePosition;
    proxyIcon_ = pressedIcon_;
    proxySize_ = pressedSize_;
    // The outgoing data is prepared before the live drag begins, so it is ready if the pointer
    // leaves the window.
    offer(*item);
    rules_->live.begin(*item);
    emit pointerChanged();
}

void DragSession::pointerReleased() {
    // The press ends on every release; only a drag still inside the window asks for a drop, while
    // a drag-out stays alive until dragOutEnded.
    releasePress();
    if (!dragging() || draggingOut_)
        return;
    emit dropRequested();
    endDrag();
}

void DragSession::releasePress() {
    pressedKey_.clear();
    if (const auto press = rules_->taps.current(); press && rules_->taps.released(*press)) {
        // The long press's mark ends with its release: after the click of this press (if any)
        // has been swallowed, so a press that turned into a drag leaves no mark behind.
        parts_.scheduler.schedule(std::chrono::milliseconds(0), this,
                                  [this] { parts_.selection.setSuppressNextTap(false); });
    }
}

void DragSession::dragOutEnded() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    // Acts only if a drag-out was in progress, so a repeated call does nothing.
    if (!std::exchange(draggingOut_, false))
        return;
    // The platform's drag took the release: it ends the press here.
    releasePress();
    endDrag();
    emit draggingOutChanged();
}

// The map holds the library payload when there is one and the application's file URL as a
// CRLF-ended text/uri-list line when it is valid; with neither it is empty.
QVariantMap DragSession::outgoingData() const {
    QVariantMap data;
    if (!payload_.isEmpty())
        data.insert(QString::fromUtf8(libraryItemContentType), payload_);
    if (appUrl_.isValid())
        data.insert(QStringLiteral("text/uri-list"),
                    QString::fromLatin1(appUrl_.toEncoded()) + "\r\n");
    return data;
}

// Both edges are untargeted and the folder-leave is cancelled even when no drag is live, while the
// live drag is reset only if one exists.
void DragSession::endDrag() {
    // The release ends the drag, whether or not anything took the drop.
    rules_->leadingEdge.setTargeted(false);
    rules_->trailingEdge.setTargeted(false);
    rules_->folderLeave.cancel();
    if (dragging())
        rules_->live.reset();
}

void DragSession::mirrorState() {
    SelectionState& selection = parts_.selection;
    selection.setDraggingItem(rules_->live.draggingItem());
    selection.setActiveDropTile(rules_->live.activeDropTile());
    const auto& pending = rules_->live.pendingMove();
    selection.setPendingReorder(
        pending ? std::optional(PendingReorder{.target = pending->target, .after = pending->after})
                : std::nullopt);
    // draggingChanged fires only when the dragged key differs from the last one mirrored, not on
    // every change of the live drag.
    if (draggingItem() != mirroredDragging_) {
        mirroredDragging_ = draggingItem();
        emit draggingChanged();
    }
}

void DragSession::offer(const LayoutItem& item) {
    const LibraryDragOffer offered =
        libraryDragOffer(item, [this](const std::string& id) -> std::optional<std::string> {
            const QString path = parts_.library.appPath(QString::fromStdString(id));
            if (path.isEmpty())
                return std::nullopt;
            return path.toStdString();
        });
    // With no payload the field is empty and with no bundle path the URL is invalid; outgoingData
    // then leaves that entry out.
    payload_ = QString::fromStdString(offered.payload.value_or(std::string()));
    appUrl_ = offered.bundlePath ? QUrl::fromLocalFile(QString::fromStdString(*offered.bundlePath))
                                 : QUrl();
    suggestedName_ = QString::fromStdString(offered.suggestedName);
}

void DragSession::goToPage(int target) {
    PagingState& paging = parts_.paging;
    const int current = paging.page();
    // Pages outside the range and the current page are ignored, so an edge past the first or last
    // page turns nothing.
    if (target < 0 || target >= parts_.window.pageCount() || target == current)
        return;
    paging.setDirection(target > current ? PagingState::Direction::trailing
                                         : PagingState::Direction::leading);
    paging.setPage(target, parts_.settings.fluidMotion());
}

void DragSession::anchorOpenedFolder() {
    const auto& folder = parts_.selection.openFolder();
    const QQuickWindow* shown = pointerWatch_->window();
    // Anchoring happens only when the opened folder is the tile pressed last and a window is
    // watched; the key is then cleared, so each press anchors at most one opening.
    if (!folder || !shown || lastPressedKey_ != itemKey(LayoutItem::folder(*folder)))
        return;
    // The anchor is worked out from the press position and the window's width and height.
    const UnitPoint anchor = folderAnchor(std::pair{lastPressedAt_.x(), lastPressedAt_.y()},
                                          shown->width(), shown->height());
    parts_.selection.setFolderAnchor(QPointF(anchor.x, anchor.y));
    lastPressedKey_.clear();
}

// QML's singleton factory; it returns the session stored by provideLiveDrag.
DragSession* DragSession::create(QQmlEngine* qml, QJSEngine* js) {
    return ProvidedSingleton<DragSession>::create(qml, js);
}

void provideLiveDrag(DragSession* session) {
    ProvidedSingleton<DragSession>::provide(session);
}

ShownOrder DragSession::shownOrder() const {
    // Bundles references to this session's settings, visible library and layout; the result is
    // valid only as long as those objects live.
    return {.settings = parts_.settings, .visible = parts_.visible, .layout = parts_.layout};
}

} // namespace orbitdeck

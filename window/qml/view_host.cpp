/*
 * Implements the QML singleton through which the executable and the launcher views share loading,
 * first-input, menu, page-area and swipe state. Each boolean setter swaps in the new value with
 * std::exchange and emits its change signal only when the old value differed, so repeated
 * assignments stay silent. watchFirstInput makes this object an event filter on a window; the
 * filter removes itself at the first real input and sets inputSeen. Swipe reports pass straight
 * through as signals.
 */
#include "window/qml/view_host.h"

#include "window/qml_singleton.h"

#include <QMouseEvent>
#include <QWindow>

#include <utility>

namespace orbitdeck {

ViewHost::ViewHost(QObject* parent)
    : QObject(parent) {}

void ViewHost::provide(ViewHost* host) {
    ProvidedSingleton<ViewHost>::provide(host);
}

// A provided host wins; otherwise each engine gets a fresh parentless host whose flags stay false
// until something sets them.
ViewHost* ViewHost::create(QQmlEngine* qml, QJSEngine* js) {
    if (ViewHost* host = ProvidedSingleton<ViewHost>::create(qml, js))
        return host;
    return new ViewHost(nullptr);
}

void ViewHost::setLoadingViews(bool value) {
    if (std::exchange(loadingViews_, value) != value)
        emit loadingViewsChanged();
}

void ViewHost::setLibraryShown(bool value) {
    if (std::exchange(libraryShown_, value) != value)
        emit libraryShownChanged();
}

void ViewHost::setInputSeen(bool value) {
    if (std::exchange(inputSeen_, value) != value)
        emit inputSeenChanged();
}

// Once input has been seen no filter is installed, so a window watched later is never filtered.
void ViewHost::watchFirstInput(QWindow* window) {
    if (window && !inputSeen_)
        window->installEventFilter(this);
}

bool ViewHost::eventFilter(QObject* watched, QEvent* event) {
    bool input = false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        // The first move only records the position, because restingPointer_ is still empty; a
        // later move counts only if it lands elsewhere, e.g. (10,10) after (10,10) is not input.
        input = restingPointer_ && *restingPointer_ != at;
        restingPointer_ = at;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        input = true;
        break;
    default:
        break;
    }
    if (input) {
        // The filter leaves the window at once, and returning false below lets every event, the
        // first input included, reach its target.
        watched->removeEventFilter(this);
        setInputSeen(true);
    }
    return false;
}

void ViewHost::setMenuOpen(bool value) {
    if (std::exchange(menuOpen_, value) != value)
        emit menuOpenChanged();
}

void ViewHost::setPageArea(QQuickItem* item) {
    if (pageArea_ == item)
        return;
    pageArea_ = item;
    emit pageAreaChanged();
}

void ViewHost::setFolderCover(QQuickItem* item) {
    if (folderCover_ == item)
        return;
    folderCover_ = item;
    emit folderCoverChanged();
}

// A QPointer reads as null once its item is deleted, so a destroyed page area or cover simply
// stops counting.
bool ViewHost::turnsPagesAt(QPointF scenePoint) const {
    return pageArea_ && pageArea_->isVisible() && !(folderCover_ && folderCover_->isVisible()) &&
           pageArea_->contains(pageArea_->mapFromScene(scenePoint));
}

void ViewHost::reportSwipeMove(double travel) {
    emit swipeMoved(travel);
}

void ViewHost::reportSwipeEnd(double travel, double velocity) {
    emit swipeEnded(travel, velocity);
}

} // namespace orbitdeck

/*
 * Shows the desktop picture blurred, tinted and under the vignette for an item. updatePolish
 * fetches the picture from the image provider its source names and builds the Looks the item
 * needs. A match in the list of recent pictures, which every item shares, is shown at once;
 * otherwise one blur starts on a worker. Its result goes to the front of that list and polish runs
 * again, so the next updatePolish shows it or starts on whatever is wanted by then. show marks the
 * picture fresh, so updatePaintNode builds its texture once.
 */
#include "window/qml/blurred_wallpaper.h"

#include "platform/background_work.h"
#include "platform/main_thread.h"
#include "window/qml/backdrop_gradient.h"
#include "window/qml/image_node.h"
#include "window/qml/wallpaper_blur.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>

#include <algorithm>

namespace orbitdeck {

namespace {
// A third picture pushes out the one used least lately, since a hit is moved to the front.
constexpr size_t keptPictures = 2;
} // namespace

BlurredWallpaper::BlurredWallpaper(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

BlurredWallpaper::~BlurredWallpaper() = default;

// One list for every item, touched only on the main thread (asserted), so it needs no lock.
std::list<std::pair<BlurredWallpaper::Looks, QImage>>& BlurredWallpaper::madeLately() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    static std::list<std::pair<Looks, QImage>> made;
    return made;
}

void BlurredWallpaper::setSource(const QUrl& source) {
    if (source_ == source)
        return;
    source_ = source;
    changed();
}

void BlurredWallpaper::setRadius(qreal radius) {
    if (radius_ == radius)
        return;
    radius_ = radius;
    changed();
}

void BlurredWallpaper::setEnlargement(qreal enlargement) {
    if (enlargement_ == enlargement)
        return;
    enlargement_ = enlargement;
    changed();
}

void BlurredWallpaper::setTint(const QColor& tint) {
    if (tint_ == tint)
        return;
    tint_ = tint;
    changed();
}

void BlurredWallpaper::setVignette(qreal vignette) {
    if (vignette_ == vignette)
        return;
    vignette_ = vignette;
    changed();
}

void BlurredWallpaper::changed() {
    polish();
    emit looksChanged();
}

// Polishes once all properties are set, even when no setter or size change asked for it.
void BlurredWallpaper::componentComplete() {
    QQuickItem::componentComplete();
    polish();
}

void BlurredWallpaper::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        update();
    }
}

void BlurredWallpaper::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        polish();
}

QImage BlurredWallpaper::picture() const {
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || source_.scheme() != QLatin1String("image"))
        return {};
    auto* provider = dynamic_cast<QQuickImageProvider*>(engine->imageProvider(source_.host()));
    if (!provider)
        return {};
    QSize size;
    return provider->requestImage(source_.path().mid(1), &size, QSize());
}

void BlurredWallpaper::updatePolish() {
    ORBITDECK_ASSERT_MAIN_THREAD();
    const QImage picture = this->picture();
    // A width of 800.5 points at ratio 2 gives 801 points and 1601 device pixels.
    const QSize size(qCeil(width()), qCeil(height()));
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (picture.isNull() || size.isEmpty()) {
        // Clears only what is shown, so readyChanged fires once.
        if (shownLooks_)
            show(std::nullopt, QImage());
        return;
    }
    const Looks wanted{.picture = picture.cacheKey(),
                       .size = size,
                       .pixels = pixels,
                       .radius = radius_,
                       .enlargement = enlargement_,
                       .tint = tint_,
                       .vignette = vignette_};
    if (wanted == shownLooks_)
        return;
    auto& made = madeLately();
    const auto found = std::find_if(made.begin(), made.end(),
                                    [&](const auto& entry) { return entry.first == wanted; });
    if (found != made.end()) {
        // Moving the node keeps the image uncopied and marks it as the latest used.
        made.splice(made.begin(), made, found);
        show(wanted, found->second);
        return;
    }
    // One at a time: the latest wanted is started once this one ends.
    if (blurring_)
        return;
    blurring_ = true;
    runInBackground(
        this,
        [picture, wanted] {
            QImage shown = blurWallpaper(picture, wanted.size, wanted.enlargement, wanted.radius,
                                         wanted.pixels);
            {
                // The painter ends in this scope, before the image is returned.
                QPainter painter(&shown);
                const QRectF area(shown.rect());
                painter.fillRect(area, wanted.tint);
                paintVignette(painter, area, wanted.vignette);
            }
            return shown;
        },
        [this, wanted](QImage blurred) {
            // Stores rather than shows: polish decides, so a result no longer wanted is only kept
            // for later.
            blurring_ = false;
            auto& made = madeLately();
            made.emplace_front(wanted, std::move(blurred));
            if (made.size() > keptPictures)
                made.pop_back();
            polish();
        });
}

void BlurredWallpaper::show(std::optional<Looks> looks, QImage blurred) {
    // readyChanged fires only when shown_ turns from null to a picture or back.
    const bool wasReady = ready();
    shownLooks_ = looks;
    shown_ = std::move(blurred);
    shownFresh_ = true;
    update();
    if (ready() != wasReady)
        emit readyChanged();
}

QSGNode* BlurredWallpaper::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    // The flag is read and cleared in one step, so the texture is rebuilt only after a show.
    return updateImageNode(window(), static_cast<QSGImageNode*>(old), shown_,
                           std::exchange(shownFresh_, false), boundingRect());
}

} // namespace orbitdeck

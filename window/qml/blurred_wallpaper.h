#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <list>
#include <optional>
#include <utility>

namespace orbitdeck {

// The backdrop's desktop picture where the scene runs no shaders (Qt's software renderer):
// blurred on a worker (see blurWallpaper), tinted and under its vignette, at the window's size in
// device pixels, once per picture, size and looks; kept in memory for the next time the window
// takes that size, and drawn as one picture. No item layer: the software renderer draws one off
// its place at a device pixel ratio other than 1. A picture shown stays, stretched, while the one
// for a new size or looks is made; a result that is no longer wanted is not shown.
class BlurredWallpaper : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The picture: an image provider's URL ("image://wallpaper/3"); empty for none.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY looksChanged FINAL)
    // The blur's radius in points, as FastBlur takes it.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY looksChanged FINAL)
    Q_PROPERTY(qreal enlargement READ enlargement WRITE setEnlargement NOTIFY looksChanged FINAL)
    // Laid over the blurred picture.
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY looksChanged FINAL)
    // The vignette's opacity at its darkest (see paintVignette).
    Q_PROPERTY(qreal vignette READ vignette WRITE setVignette NOTIFY looksChanged FINAL)
    // A blurred picture is shown.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged FINAL)

public:
    explicit BlurredWallpaper(QQuickItem* parent = nullptr);
    ~BlurredWallpaper() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    qreal enlargement() const { return enlargement_; }
    void setEnlargement(qreal enlargement);
    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    qreal vignette() const { return vignette_; }
    void setVignette(qreal vignette);
    bool ready() const { return !shown_.isNull(); }

signals:
    void looksChanged();
    void readyChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    // What one blurred picture is made from.
    struct Looks {
        qint64 picture = 0; // the picture's cache key
        QSize size;         // in points
        QSize pixels;       // in device pixels
        qreal radius = 0;
        qreal enlargement = 1;
        QColor tint;
        qreal vignette = 0;
        bool operator==(const Looks&) const = default;
    };
    // The pictures made lately, the latest first, for every item: enough for the window's two
    // sizes, windowed and full screen.
    static std::list<std::pair<Looks, QImage>>& madeLately();

    QImage picture() const;
    void changed();
    void show(std::optional<Looks> looks, QImage blurred);

    QUrl source_;
    qreal radius_ = 0;
    qreal enlargement_ = 1;
    QColor tint_ = Qt::transparent;
    qreal vignette_ = 0;
    std::optional<Looks> shownLooks_;
    QImage shown_;
    bool shownFresh_ = false;
    // A picture is being blurred on a worker: one at a time, the latest wanted started after it.
    bool blurring_ = false;
};

} // namespace orbitdeck

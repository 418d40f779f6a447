#include "window/qml/wallpaper_blur.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orbitdeck {

namespace {

// FastBlur's own numbers: it blurs up to radius 64 through six levels of halved copies, the first
// padded to a multiple of 32 points; each level mixes in by how near the radius's level of detail
// lies to the level's own.
constexpr qreal largestRadius = 64;
constexpr int levelCount = 6;
constexpr int levelAlign = 32;

std::array<float, levelCount> levelWeights(qreal radius) {
    const qreal detail = std::sqrt(std::max<qreal>(radius, 0) / largestRadius) * 1.2 - 0.2;
    std::array<float, levelCount> weights{};
    float sum = 0;
    for (int level = 0; level < levelCount; ++level) {
        const qreal off = std::abs(detail - (0.1 + 0.2 * level));
        weights[level] = off >= 0.5 ? 0.0f : static_cast<float>(1 - 2 * off);
        sum += weights[level];
    }
    for (float& weight : weights)
        weight /= sum;
    return weights;
}

// Where a texture filtered linearly and clamped at its edges reads along one axis: the two texels
// around a point (in texels, their centres at i + 0.5) and the second one's share.
struct Tap {
    int first, second;
    float share;
};

Tap tapAt(float at, int length) {
    const float from = at - 0.5f;
    const int below = static_cast<int>(std::floor(from));
    return {std::clamp(below, 0, length - 1), std::clamp(below + 1, 0, length - 1),
            from - static_cast<float>(below)};
}

// Adds `weight` times the linearly filtered texel at (x, y) to the premultiplied `sum`.
void addSample(const QImage& level, const Tap& x, const Tap& y, float weight, float* sum) {
    const auto* top = reinterpret_cast<const QRgb*>(level.constScanLine(y.first));
    const auto* bottom = reinterpret_cast<const QRgb*>(level.constScanLine(y.second));
    const QRgb corners[4] = {top[x.first], top[x.second], bottom[x.first], bottom[x.second]};
    const float shares[4] = {(1 - x.share) * (1 - y.share), x.share * (1 - y.share),
                             (1 - x.share) * y.share, x.share * y.share};
    for (int corner = 0; corner < 4; ++corner) {
        const float part = weight * shares[corner];
        sum[0] += part * static_cast<float>(qRed(corners[corner]));
        sum[1] += part * static_cast<float>(qGreen(corners[corner]));
        sum[2] += part * static_cast<float>(qBlue(corners[corner]));
        sum[3] += part * static_cast<float>(qAlpha(corners[corner]));
    }
}

QRgb packed(const float* sum) {
    const auto channel = [](float value) {
        return std::clamp(static_cast<int>(value + 0.5f), 0, 255);
    };
    return qRgba(channel(sum[0]), channel(sum[1]), channel(sum[2]), channel(sum[3]));
}

// The first level: the picture covering `size`, enlarged about its centre, stretched to the
// `padded` size, with its saturation raised as the shader path's HueSaturation of 0.1 raises it.
QImage firstLevel(const QImage& picture, QSize size, qreal enlargement, QSize padded) {
    const qreal scale =
        std::max(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height()) *
        enlargement;
    const QSizeF shown(size.width() / scale, size.height() / scale);
    const QRectF around(
        QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2),
        shown);
    const QRect crop = QRect(qRound(around.x()), qRound(around.y()), qRound(around.width()),
                             qRound(around.height())) &
                       picture.rect();
    QImage level = (crop == picture.rect() ? picture : picture.copy(crop))
                       .scaled(padded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < level.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(level.scanLine(y));
        for (int x = 0; x < level.width(); ++x) {
            const QRgb pixel = row[x];
            const float colour[3] = {float(qRed(pixel)), float(qGreen(pixel)), float(qBlue(pixel))};
            const float luma = 0.2125f * colour[0] + 0.7154f * colour[1] + 0.0721f * colour[2];
            const float alpha = float(qAlpha(pixel));
            float sum[4] = {0, 0, 0, alpha};
            for (int channel = 0; channel < 3; ++channel)
                sum[channel] = std::clamp(luma + 1.1f * (colour[channel] - luma), 0.0f, alpha);
            row[x] = packed(sum);
        }
    }
    return level;
}

// The next level, half the size: each texel the mean of four filtered reads two texels out,
// turned a little off the axes, as FastBlur's pass reads them.
QImage halved(const QImage& level) {
    static constexpr float reads[4][2] = {{2, 0.72f}, {0.72f, -2}, {-0.72f, 2}, {-2, -0.72f}};
    QImage half(level.width() / 2, level.height() / 2, QImage::Format_ARGB32_Premultiplied);
    std::vector<Tap> columns[4];
    for (int read = 0; read < 4; ++read)
        for (int x = 0; x < half.width(); ++x)
            columns[read].push_back(tapAt(2.0f * x + 1 + reads[read][0], level.width()));
    for (int y = 0; y < half.height(); ++y) {
        Tap rows[4];
        for (int read = 0; read < 4; ++read)
            rows[read] = tapAt(2.0f * y + 1 + reads[read][1], level.height());
        auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int read = 0; read < 4; ++read)
                addSample(level, columns[read][x], rows[read], 0.25f, sum);
            out[x] = packed(sum);
        }
    }
    return half;
}

// One level read at `width` pixels a row, with `weight`: its rows read across linearly, the last
// two kept, as the rows asked for move down.
class LevelRows {
public:
    LevelRows(const QImage& level, int width, float weight)
        : level_(level)
        , weight_(weight) {
        for (int x = 0; x < width; ++x)
            columns_.push_back(tapAt((x + 0.5f) * level.width() / width, level.width()));
        for (Row& row : rows_)
            row.values.resize(static_cast<size_t>(width) * 4);
    }

    // Adds the weighted level at `at` (0 at the top edge, 1 at the bottom) to every pixel's sum.
    void addRow(float at, float* sums) {
        const Tap down = tapAt(at * level_.height(), level_.height());
        const float* top = row(down.first);
        const float* bottom = row(down.second);
        const float upper = weight_ * (1 - down.share), lower = weight_ * down.share;
        for (size_t value = 0; value < columns_.size() * 4; ++value)
            sums[value] += upper * top[value] + lower * bottom[value];
    }

private:
    struct Row {
        int index = -1;
        std::vector<float> values;
    };

    const float* row(int index) {
        for (Row& row : rows_)
            if (row.index == index)
                return row.values.data();
        // Rows are asked for downwards: the upper one kept goes.
        Row& row = rows_[0].index < rows_[1].index ? rows_[0] : rows_[1];
        row.index = index;
        const auto* texels = reinterpret_cast<const QRgb*>(level_.constScanLine(index));
        float* values = row.values.data();
        for (const Tap& column : columns_) {
            const QRgb left = texels[column.first], right = texels[column.second];
            const float share = column.share;
            *values++ = qRed(left) + share * (qRed(right) - qRed(left));
            *values++ = qGreen(left) + share * (qGreen(right) - qGreen(left));
            *values++ = qBlue(left) + share * (qBlue(right) - qBlue(left));
            *values++ = qAlpha(left) + share * (qAlpha(right) - qAlpha(left));
        }
        return row.values.data();
    }

    const QImage& level_;
    float weight_;
    std::vector<Tap> columns_;
    Row rows_[2];
};

} // namespace

QImage blurWallpaper(const QImage& picture, QSize size, qreal enlargement, qreal radius,
                     QSize pixels) {
    if (picture.isNull() || size.isEmpty() || pixels.isEmpty())
        return {};
    if (radius > largestRadius) {
        const qreal reduction = largestRadius / radius;
        size = QSize(std::max(1, qRound(size.width() * reduction)),
                     std::max(1, qRound(size.height() * reduction)));
        radius = largestRadius;
    }
    const auto aligned = [](int length) {
        return (length + levelAlign - 1) / levelAlign * levelAlign;
    };
    const std::array<float, levelCount> weights = levelWeights(radius);
    size_t used = levelCount;
    while (used > 1 && weights[used - 1] == 0)
        --used;
    std::vector<QImage> levels;
    levels.push_back(firstLevel(picture, size, enlargement,
                                QSize(aligned(size.width()), aligned(size.height()))));
    while (levels.size() < used)
        levels.push_back(halved(levels.back()));

    // Each pixel reads every level with its weight, filtered linearly: along the row from the
    // level's two rows around it, each read across once for all the pixels between them.
    const bool opaque = !picture.hasAlphaChannel();
    QImage blurred(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    std::vector<LevelRows> rows;
    for (size_t level = 0; level < levels.size(); ++level)
        if (weights[level] > 0)
            rows.emplace_back(levels[level], pixels.width(), weights[level]);
    std::vector<float> sums(static_cast<size_t>(pixels.width()) * 4);
    for (int y = 0; y < pixels.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (LevelRows& level : rows)
            level.addRow((y + 0.5f) / pixels.height(), sums.data());
        auto* out = reinterpret_cast<QRgb*>(blurred.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (opaque)
                sums[x * 4 + 3] = 255;
            out[x] = packed(&sums[x * 4]);
        }
    }
    return blurred;
}

} // namespace orbitdeck

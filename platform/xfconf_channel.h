#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <cstddef>
#include <functional>
#include <span>

namespace orbitdeck::xfconf {

// xfconf writes channels a few elements deep; a file nesting deeper is no channel of Xfce's.
inline constexpr int maxDepth = 64;

enum class Walk { on, stop };

// The names of the properties open down to one (the channel's own first), and its attributes.
using PropertyVisit =
    std::function<Walk(std::span<const QString> path, const QXmlStreamAttributes& attributes)>;

// Walks the <property> elements of a channel file as xfconf stores it, in document order,
// telling visit of each one at most `deepest` properties down: deeper ones are never looked
// at, so nothing grows with depth. False when the text is no channel (named `name`, when one
// is given), nests deeper than maxDepth (logged), is not well-formed, or visit stopped.
bool walkProperties(const QByteArray& channel, QStringView name, std::size_t deepest,
                    const PropertyVisit& visit);

} // namespace orbitdeck::xfconf

/*
 * Streams a channel file with QXmlStreamReader and keeps a fixed-size stack of the open property
 * names. It hands the visitor each property at most `deepest` levels down, together with that
 * property's attributes.
 */
#include "platform/xfconf_channel.h"

#include "platform/platform_log.h"

#include <QXmlStreamReader>

#include <vector>

namespace orbitdeck::xfconf {

bool walkProperties(const QByteArray& channel, QStringView name, std::size_t deepest,
                    const PropertyVisit& visit) {
    QXmlStreamReader xml(channel);
    if (!xml.readNextStartElement() || xml.name() != u"channel" ||
        (!name.isEmpty() && xml.attributes().value(QLatin1String("name")) != name))
        return false;
    const QString channelName = xml.attributes().value(QLatin1String("name")).toString();
    // One slot per level, up to deepest; deeper properties are counted but never stored, so
    // properties can exceed the size of path.
    std::vector<QString> path(deepest);
    std::size_t properties = 0;
    int depth = 1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == u"property")
                --properties;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Depth starts at 1 for the channel, so the 64th nested element inside it makes depth 65
        // and ends the walk.
        if (++depth > maxDepth) {
            qCWarning(platformLog).noquote()
                << "Xfce's" << channelName << "channel nests deeper than" << maxDepth
                << "elements: nothing read from it";
            return false;
        }
        if (xml.name() != u"property" || ++properties > deepest)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // Slots beyond properties still hold stale names, so only the first properties entries are
        // handed on.
        path[properties - 1] = attributes.value(QLatin1String("name")).toString();
        if (visit(std::span(path).first(properties), attributes) == Walk::stop)
            return false;
    }
    return !xml.hasError();
}

} // namespace orbitdeck::xfconf

/*
 * Reads each given schema's stored key texts in turn and parses them as GTK accelerators, keeping
 * only those that name a chord.
 */
#include "platform/gsettings_key_bindings.h"

#include "platform/desktop_settings.h"
#include "platform/gtk_accelerator.h"

namespace orbitdeck {

std::vector<KeyChord> gsettingsKeyBindings(const QStringList& schemas) {
    QStringList accelerators;
    for (const QString& schema : schemas)
        accelerators.append(desktop_settings::gsettingsTexts(schema));
    return parseGtkAccelerators(accelerators);
}

} // namespace orbitdeck

// A window manager's key bindings are whatever files are on disk: openbox's rc.xml, Xfce's
// shortcuts channel and KDE's global shortcuts must never crash their readers.
#include "platform/gtk_accelerator.h"
#include "platform/kwin_key_bindings.h"
#include "platform/openbox_key_bindings.h"
#include "platform/xfwm_key_bindings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbitdeck;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::string_view text(bytes.constData(), size);
    (void)openbox::parseKeyBindings(bytes);
    (void)xfwm::parseKeyBindings(bytes);
    (void)kwin::parseKeyBindings(bytes);
    (void)parseGtkAccelerator(text);
    (void)openbox::parseKey(text);
    (void)kwin::parseShortcut(text);
    return 0;
}

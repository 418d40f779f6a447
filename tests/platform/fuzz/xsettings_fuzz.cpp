// The XSETTINGS property is written by another program: decoding it must never crash or read
// past its bytes, whatever it holds.
#include "platform/xsettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto settings = orbitdeck::xsettings::decode({data, size}))
        (void)orbitdeck::xsettings::text(*settings, orbitdeck::xsettings::iconThemeName);
    return 0;
}

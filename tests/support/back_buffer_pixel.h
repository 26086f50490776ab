// Reading a drawable's pixel straight from its back buffer, for the layer's
// own tests (they see the internal header). The toolkit's tests read pixels
// through XGetImage instead.
#pragma once

#include "core/display_state.h"

#include <cstddef>
#include <cstdint>

namespace layer_test {

inline uint32_t PixelAt(XID id, int x, int y) {
    const DrawableRecord *record = LookupDrawable(id);
    return record->pixels[size_t(y) * size_t(record->width) + size_t(x)];
}

}  // namespace layer_test

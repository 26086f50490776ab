// The plain-way fallback until the anti-aliased compositing lands: the drawing
// constants exist, and every anti-aliased request asks the caller to draw the
// plain way. The compositing code replaces this file.
#include "render/aa_compositing.h"

RenderMetricsRecord RenderMetrics;

bool draw_aa_rounded_rect(Display *, Drawable, GC, int32_t, int32_t, int32_t, int32_t, int32_t,
                          const RgbTriple *, const RgbTriple *, const RgbTriple *, double,
                          const RgbTriple *) {
    return false;
}

// Clearing to a window's background: its pixel, or its background pixmap
// tiled from the window's top-left corner.
#include "core/display_state.h"

#include <algorithm>

namespace {

// The pixmap's record when it still has pixels to tile with.
const DrawableRecord *TileOf(const DrawableRecord &record) {
    if (!record.background_pixmap) return nullptr;
    const DrawableRecord *tile = LookupDrawable(record.background_pixmap);
    if (!tile || tile->is_window || tile->is_root || !tile->pixels) return nullptr;
    if (tile->width <= 0 || tile->height <= 0) return nullptr;
    return tile;
}

}  // namespace

void FillWithBackground(DrawableRecord &record, int64_t x, int64_t y, int64_t width, int64_t height) {
    if (!record.pixels) return;
    const AreaInBuffer area = ClipAreaToBuffer(x, y, width, height, record.width, record.height);
    if (area.empty()) return;
    ++record.draw_count;  // new pixels to present, as after a drawing request
    const DrawableRecord *tile = TileOf(record);
    for (int64_t row = area.first_row; row < area.end_row; ++row) {
        const int64_t buffer_y = y + row;
        uint32_t *line = record.pixels + buffer_y * record.width;
        const int64_t first_x = x + area.first_column;
        const int64_t end_x = x + area.end_column;
        if (!tile) {
            std::fill(line + first_x, line + end_x, record.background);
            continue;
        }
        const uint32_t *tile_line = tile->pixels + (buffer_y % tile->height) * tile->width;
        for (int64_t column = first_x; column < end_x; ++column)
            line[column] = tile_line[column % tile->width];
    }
}

// Clearing to a window's background: its pixel, or its background pixmap
// tiled from the window's top-left corner; and what XClearArea clears.
#include "core/protocol_ranges.h"
#include "core/windows_internal.h"
#include "core/word_fill.h"

#include <algorithm>

#include <new>

namespace {

struct TileView {
    const uint32_t *pixels;
    int64_t width, height;
};

// The pixels to tile with: the pixmap's own while it lives, the kept copy
// once it was freed; nothing when neither has pixels.
bool TileOf(const DrawableRecord &record, TileView &view) {
    if (!record.background_pixmap) return false;
    if (const BackgroundTile *kept = record.kept_tile.get()) {
        view = TileView{kept->pixels.data(), kept->width, kept->height};
        return kept->width > 0 && kept->height > 0;
    }
    const DrawableRecord *tile = LookupDrawable(record.background_pixmap);
    if (!tile || tile->is_window || tile->is_root || !tile->pixels) return false;
    if (tile->width <= 0 || tile->height <= 0) return false;
    view = TileView{tile->pixels, tile->width, tile->height};
    return true;
}

}  // namespace

void KeepBackgroundsOf(XID pixmap, const DrawableRecord &record) {
    // Only a pixmap once taken as a background costs a walk of the registry,
    // so freeing a scratch pixmap per frame stays cheap however many ids exist.
    if (!record.tiled_as_background) return;
    if (!record.pixels || record.width <= 0 || record.height <= 0) return;
    std::shared_ptr<BackgroundTile> copy;
    for (const auto &slot : DrawableRegistry()) {
        DrawableRecord *window = slot.record();
        if (!window || !window->is_window || window->background_pixmap != pixmap) continue;
        if (window->kept_tile) continue;
        try {
            if (!copy) {
                copy = std::make_shared<BackgroundTile>();
                copy->width = record.width;
                copy->height = record.height;
                copy->pixels.assign(record.pixels,
                                    record.pixels + size_t(record.width) * size_t(record.height));
            }
            window->kept_tile = copy;
        } catch (const std::bad_alloc &) {
            window->background_pixmap = 0;  // no copy: the pixel, as for a pixmap without pixels
        }
    }
}

void UseBackgroundPixel(DrawableRecord &record, uint32_t pixel) {
    record.background = pixel;
    UseBackgroundPixmap(record, 0);
}

void UseBackgroundPixmap(DrawableRecord &record, XID pixmap) {
    record.background_pixmap = pixmap;
    record.kept_tile.reset();
    if (!pixmap) return;
    if (DrawableRecord *tile = LookupDrawable(pixmap)) tile->tiled_as_background = 1;
}

void FillWithBackground(DrawableRecord &record, int64_t x, int64_t y, int64_t width, int64_t height) {
    if (!record.pixels || record.background_none) return;  // None leaves the pixels, as X does
    const AreaInBuffer area = ClipAreaToBuffer(x, y, width, height, record.width, record.height);
    if (area.empty()) return;
    ++record.draw_count;  // new pixels to present, as after a drawing request
    TileView tile{};
    const bool tiled = TileOf(record, tile);
    for (int64_t row = area.first_row; row < area.end_row; ++row) {
        const int64_t buffer_y = y + row;
        uint32_t *line = record.pixels + buffer_y * record.width;
        const int64_t first_x = x + area.first_column;
        const int64_t end_x = x + area.end_column;
        if (!tiled) {
            FillWords(line + first_x, end_x - first_x, record.background);
            continue;
        }
        const uint32_t *tile_line = tile.pixels + (buffer_y % tile.height) * tile.width;
        for (int64_t column = first_x; column < end_x; ++column)
            line[column] = tile_line[column % tile.width];
    }
}

namespace {

// The layer's own reading: sizes count as signed (a "negative" size clears
// nothing) and 0 clears nothing; the Expose carries the rectangle asked for,
// whatever the window selected, since the program asked for it and redraws it.
ClearArea LayerClearArea(int x, int y, unsigned int width, unsigned int height, bool exposures) {
    const int32_t signed_width = static_cast<int32_t>(width);
    const int32_t signed_height = static_cast<int32_t>(height);
    ClearArea area;
    area.x = request_bounds::ClampCoordinate(x);
    area.y = request_bounds::ClampCoordinate(y);
    area.width = signed_width < 0 ? signed_width : request_bounds::ClampSize(signed_width);
    area.height = signed_height < 0 ? signed_height : request_bounds::ClampSize(signed_height);
    area.expose = exposures;
    return area;
}

// X's reading: a size of 0 reaches the window's edge from x or y, and the
// Expose, for the part of the rectangle inside the window, goes only to a
// window that selected ExposureMask and only when that part is not empty.
ClearArea XClearAreaOf(const DrawableRecord &record, int x, int y, unsigned int width,
                       unsigned int height, bool exposures) {
    const int64_t wide_width = width ? int64_t(width) : int64_t(record.width) - x;
    const int64_t wide_height = height ? int64_t(height) : int64_t(record.height) - y;
    const AreaInBuffer inside =
        ClipAreaToBuffer(x, y, wide_width, wide_height, record.width, record.height);
    ClearArea area;
    if (inside.empty()) return area;
    // Inside the buffer, so every number fits the window's own int32 sizes.
    area.x = int32_t(x + inside.first_column);
    area.y = int32_t(y + inside.first_row);
    area.width = int32_t(inside.end_column - inside.first_column);
    area.height = int32_t(inside.end_row - inside.first_row);
    area.expose = exposures && (record.event_mask & ExposureMask);
    return area;
}

}  // namespace

ClearArea ClearAreaExtent(const DrawableRecord &record, int x, int y, unsigned int width,
                          unsigned int height, bool exposures) {
    return XlibCompatOn() ? XClearAreaOf(record, x, y, width, height, exposures)
                          : LayerClearArea(x, y, width, height, exposures);
}

namespace {

// Fills the boxes (clipped to the buffer) with a pixel, or a tile whose
// origin is at (origin_x, origin_y).
void FillBoxes(DrawableRecord &top, const std::vector<window_tree::Box> &boxes, uint32_t pixel,
               const TileView *tile, int64_t origin_x, int64_t origin_y) {
    for (const window_tree::Box &b : boxes) {
        const int64_t x0 = std::max<int64_t>(b.x0, 0), y0 = std::max<int64_t>(b.y0, 0);
        const int64_t x1 = std::min<int64_t>(b.x1, top.width), y1 = std::min<int64_t>(b.y1, top.height);
        for (int64_t y = y0; y < y1; ++y) {
            uint32_t *line = top.pixels + size_t(y) * size_t(top.width);
            if (!tile) {
                std::fill(line + x0, line + std::max(x0, x1), pixel);
                continue;
            }
            // Positive remainders for tile rows and columns left of or above the origin.
            const int64_t ty = ((y - origin_y) % tile->height + tile->height) % tile->height;
            const uint32_t *tile_line = tile->pixels + ty * tile->width;
            for (int64_t x = x0; x < x1; ++x)
                line[x] = tile_line[((x - origin_x) % tile->width + tile->width) % tile->width];
        }
    }
    ++top.draw_count;  // new pixels to present
}

}  // namespace

void FillBoxesWithBackground(DrawableRecord &top, XID w, const std::vector<window_tree::Box> &boxes) {
    if (!top.pixels || boxes.empty()) return;
    // ParentRelative: the first ancestor that has a background of its own,
    // tiled from that ancestor's origin.
    XID source = w;
    const DrawableRecord *record = PeekDrawable(w);
    while (record && record->is_subwindow && record->parent_relative) {
        const window_tree::Node *node = WindowTree().Find(source);
        if (!node || !node->parent) break;
        source = node->parent;
        record = PeekDrawable(source);
    }
    if (!record || record->background_none) return;
    int32_t x = 0, y = 0;
    WindowTree().Origin(source, x, y);
    TileView tile{};
    const bool tiled = TileOf(*record, tile);
    FillBoxes(top, boxes, record->background, tiled ? &tile : nullptr, x, y);
}

void FillBoxesWithBorder(DrawableRecord &top, XID w, const std::vector<window_tree::Box> &boxes) {
    const DrawableRecord *record = PeekDrawable(w);
    if (!top.pixels || !record || boxes.empty()) return;
    int32_t x = 0, y = 0;
    WindowTree().Origin(w, x, y);  // the border's tile shares the background's origin
    const DrawableRecord *pixmap = record->border_pixmap ? LookupDrawable(record->border_pixmap) : nullptr;
    TileView tile{};
    const bool tiled = pixmap && pixmap->pixels && pixmap->width > 0 && pixmap->height > 0;
    if (tiled) tile = TileView{pixmap->pixels, pixmap->width, pixmap->height};
    FillBoxes(top, boxes, record->border_pixel, tiled ? &tile : nullptr, x, y);
}

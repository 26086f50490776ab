// GC validation for the drawing pipeline: the clip region and the fill
// sources a GC needs, worked out when it changes (or its clip mask's pixels,
// or its tile's or stipple's, or the target's depth) and kept in the GC's
// record, so a request only runs them.
#include "gfx/drawing_pipeline.h"
#include "core/protocol_ranges.h"
#include "gfx/gdi_state.h"

#include <algorithm>

namespace {

int32_t ToLimit(int64_t value) {
    return int32_t(std::min<int64_t>(std::max<int64_t>(value, -spans::BandRegion::kLimit), spans::BandRegion::kLimit));
}

// A tile or stipple whose pixmap was drawn into since it was copied is copied
// again while the pixmap lives; a freed one keeps its copy.
void RefreshPattern(GCPipelineState &state, std::shared_ptr<const PatternCopy> &copy) {
    if (!copy) return;
    const DrawableRecord *record = LookupDrawable(copy->id);
    if (!record || !record->pixels || record->draw_count == copy->draw_count) return;
    std::shared_ptr<const PatternCopy> fresh = CopyPattern(copy->id);
    if (!fresh) return;
    copy = std::move(fresh);
    state.cache.sources_valid = false;  // they point into the old copy
}

// The clip region in the target's coordinates, or none. A mask that is gone
// keeps the region made from it while the GC stays as it was.
void ValidateClip(const GCRecord &gc) {
    PipelineCache &cache = gc.pipeline->cache;
    const DrawableRecord *mask = gc.clip_mask != None ? LookupDrawable(gc.clip_mask) : nullptr;
    const bool mask_fresh = !mask || !mask->pixels || mask->draw_count == cache.mask_draw_count;
    if (cache.clip_valid && cache.clip_version == gc.version && mask_fresh) return;
    cache.clip_valid = false;
    cache.clipped = false;
    cache.region = spans::BandRegion();
    if (gc.clip_mask != None) {
        // A mask id naming nothing clips nothing, as GDI's path has it.
        cache.clipped = mask && mask->pixels;
        if (cache.clipped) {
            cache.region = spans::BandRegion::FromMask(mask->pixels, mask->width, mask->height,
                                                       size_t(mask->width), gc.clip_x_origin,
                                                       gc.clip_y_origin);
            cache.mask_draw_count = mask->draw_count;
        }
    } else if (gc.clip_rects_on) {
        cache.clipped = true;
        std::vector<spans::Box> boxes;
        boxes.reserve(gc.clip_rects.size());
        for (const XRectangle &r : gc.clip_rects) {
            const int64_t x = int64_t(r.x) + gc.clip_x_origin, y = int64_t(r.y) + gc.clip_y_origin;
            boxes.push_back(spans::Box{ToLimit(x), ToLimit(y), ToLimit(x + r.width), ToLimit(y + r.height)});
        }
        cache.region = spans::BandRegion::FromBoxes(boxes.data(), boxes.size());
    }
    cache.clip_version = gc.version;
    cache.clip_valid = true;
}

spans::ConstPixels PatternPixels(const PatternCopy &copy) {
    return spans::ConstPixels{copy.pixels.data(), copy.width, copy.height, size_t(copy.width)};
}

// The fill style's source for a request in `pixel` (the foreground; the
// background for LineDoubleDash's odd dashes, where X uses it).
spans::PaintSource FillSource(const GCRecord &gc, uint32_t planes, bool odd) {
    spans::PaintSource source;
    const uint32_t pixel = odd ? gc.background : gc.foreground;
    const uint32_t depth = gc.pipeline->cache.depth_planes;
    source.fore = SolidOpFor(gc.function, pixel, planes, depth);
    source.origin_x = gc.ts_x_origin;
    source.origin_y = gc.ts_y_origin;
    source.wrap = true;
    switch (gc.fill_style) {
        case FillTiled:
            if (!gc.pipeline->tile_copy) break;  // no tile: X's own is one of the foreground
            source.kind = spans::PaintSource::Kind::Pattern;
            source.op = spans::ReduceSource(gc.function, planes);
            source.copy = (gc.function == GXcopy) && planes == gc.pipeline->cache.depth_planes;
            source.source = PatternPixels(*gc.pipeline->tile_copy);
            break;
        case FillStippled:
        case FillOpaqueStippled:
            if (!gc.pipeline->stipple_copy) break;  // no stipple: X's own is all ones
            source.kind = spans::PaintSource::Kind::Select;
            source.source = PatternPixels(*gc.pipeline->stipple_copy);
            // An opaque stipple's odd dashes are its even ones.
            if (gc.fill_style == FillOpaqueStippled) {
                source.fore = SolidOpFor(gc.function, gc.foreground, planes, depth);
                source.back = SolidOpFor(gc.function, gc.background, planes, depth);
            }
            break;
        default: break;
    }
    return source;
}

void ValidateSources(const GCRecord &gc, uint32_t depth_planes) {
    RefreshPattern(*gc.pipeline, gc.pipeline->tile_copy);
    RefreshPattern(*gc.pipeline, gc.pipeline->stipple_copy);
    PipelineCache &cache = gc.pipeline->cache;
    if (cache.sources_valid && cache.sources_version == gc.version && cache.depth_planes == depth_planes)
        return;
    cache.depth_planes = depth_planes;
    const uint32_t planes = gc.plane_mask & depth_planes;
    cache.fill = FillSource(gc, planes, false);
    cache.odd = FillSource(gc, planes, gc.fill_style != FillTiled);
    cache.sources_version = gc.version;
    cache.sources_valid = true;
}

}  // namespace

const spans::BandRegion *GCClipRegion(const GCRecord &gc, bool &made) {
    made = false;
    try {
        PipelineStateOf(gc);
        ValidateClip(gc);
    } catch (...) {
        if (gc.pipeline) gc.pipeline->cache.clip_valid = false;
        return nullptr;  // no memory for it
    }
    made = true;
    return gc.pipeline->cache.clipped ? &gc.pipeline->cache.region : nullptr;
}

CopyRule CopyRuleOf(const GCRecord &gc, uint32_t depth_planes) {
    if (DrawsByXRules())
        return CopyRule{gc.function, gc.plane_mask & depth_planes, gc.graphics_exposures != 0, true, true};
    return CopyRule{GXcopy, ~0u, false, false, false};
}

spans::SolidOp SolidOpFor(int function, uint32_t pixel, uint32_t planes, uint32_t depth_planes) {
    spans::SolidOp op = spans::ReduceSolid(function, pixel, planes);
    if ((op.and_mask & depth_planes) == 0) {
        op.and_mask = 0;
        op.xor_mask &= depth_planes;
    }
    return op;
}

uint32_t DepthPlanes(uint32_t depth) {
    if (depth == 0 || depth >= 24) return 0xFFFFFFu;
    return (1u << depth) - 1;
}

bool DrawsThroughPipeline(Drawable d) {
    if (DrawsByXRules()) return true;
    LayerLock lock;
    return InWindowTree(d);
}

bool SourceViewOf(Drawable d, SourceView &view) {
    if (InWindowTree(d)) {
        TreeDrawTarget target;
        if (!TreeDrawTargetOf(d, true, target)) return false;
        const DrawableRecord &top = *target.top;
        view.stride = size_t(top.width);
        // The window's (0, 0) may lie outside the buffer: only `valid` is read.
        view.pixels = top.pixels + (int64_t(target.y) * int64_t(top.width) + target.x);
        view.valid = spans::Box{std::max(0, -target.x), std::max(0, -target.y),
                                std::min(target.width, top.width - target.x),
                                std::min(target.height, top.height - target.y)};
        view.buffer = &top;
        return !view.valid.empty();
    }
    const DrawableRecord *record = LookupDrawable(d);
    if (!record || !record->pixels) return false;
    view.pixels = record->pixels;
    view.stride = size_t(record->width);
    view.valid = spans::Box{0, 0, record->width, record->height};
    view.buffer = record;
    return true;
}

bool PipelineFrame::BeginInTree(Drawable d) {
    TreeDrawTarget tree;
    if (!TreeDrawTargetOf(d, gc_->subwindow_mode == IncludeInferiors, tree)) return false;
    target_ = tree.top;
    std::vector<spans::Box> covers;
    for (const window_tree::Box &b : tree.visible.covers) covers.push_back(spans::Box{b.x0, b.y0, b.x1, b.y1});
    const window_tree::Box &bound = tree.visible.bound;
    tree_clip_ = bound.empty() ? spans::BandRegion()
                               : spans::BandRegion::FromBox(spans::Box{bound.x0, bound.y0, bound.x1, bound.y1})
                                     .Subtract(spans::BandRegion::FromBoxes(covers.data(), covers.size()))
                                     .Offset(-int64_t(tree.x), -int64_t(tree.y));
    const PipelineCache &cache = gc_->pipeline->cache;
    if (cache.clipped) tree_clip_ = tree_clip_.Intersect(cache.region);
    clip_ = &tree_clip_;
    // Window coordinates on the top-level buffer; the clip, inside the
    // buffer, keeps every span there.
    const size_t stride = size_t(target_->width);
    pixels_ = spans::Pixels{target_->pixels + (int64_t(tree.y) * int64_t(target_->width) + tree.x), tree.width,
                            tree.height, stride};
    box_ = spans::Box{std::max(0, -tree.x), std::max(0, -tree.y), std::min(tree.width, target_->width - tree.x),
                      std::min(tree.height, target_->height - tree.y)};
    return true;
}

RuleSet RuleSetOf(DrawRules rules) {
    if (rules == DrawRules::X) return RuleSet{true, true, false, false, false};
    return RuleSet{false, false, true, true, true};
}

bool PipelineFrame::Begin(Drawable d, GC gc, DrawRules rules, const char *request) {
    rules_ = rules;
    rule_set_ = RuleSetOf(rules);
    request_ = request;
    target_ = LookupDrawable(d);
    if (!target_) error_.Note(BadDrawable, request, d);
    if (!target_) return false;
    const bool in_tree = InWindowTree(d);
    if (!in_tree && (!target_->pixels || target_->width <= 0 || target_->height <= 0)) return false;
    gc_ = ResolveGC(gc);
    if (!gc_) error_.Note(BadGC, request, ResourceNumber(gc));
    if (!gc_) return false;
    try {
        PipelineStateOf(*gc_);
        ValidateSources(*gc_, DepthPlanes(target_->depth));
        ValidateClip(*gc_);
    } catch (...) {
        if (gc_->pipeline) gc_->pipeline->cache = PipelineCache();
        return false;  // no memory for the clip
    }
    const PipelineCache &cache = gc_->pipeline->cache;
    planes_ = gc_->plane_mask & cache.depth_planes;
    if (!rule_set_.gc_fill_source) {
        // The function as the DC's ROP2 applies it, on every plane; the top
        // byte is kept, as GDI keeps it.
        planes_ = 0xFFFFFFu;
        plain_fill_ = spans::PaintSource();
        plain_fill_.fore = spans::ReduceSolid(DefaultBehaviourFunction(gc_->function), gc_->foreground, planes_);
        end_point_ = spans::PaintSource();
        end_point_.fore = spans::ReduceSolid(GXcopy, gc_->foreground, planes_);
    }
    pixels_ = spans::Pixels{target_->pixels, target_->width, target_->height, size_t(target_->width)};
    box_ = spans::Box{0, 0, target_->width, target_->height};
    if (in_tree) {
        try {
            if (!BeginInTree(d)) return false;
        } catch (...) {
            return false;  // no memory for the clip
        }
    } else if (cache.clipped) {
        clip_ = &cache.region;
    }
    reach_ = box_;
    if (clip_) {
        const spans::Box extents = clip_->box();
        reach_ = spans::Box{std::max(box_.x0, extents.x0), std::max(box_.y0, extents.y0),
                            std::min(box_.x1, extents.x1), std::min(box_.y1, extents.y1)};
        if (clip_->empty()) reach_ = spans::Box{0, 0, 0, 0};
    }
    // GDI's own pending drawing lands before the pixels are written, and the
    // target counts as drawn into (presenting, masks made from it).
    FlushGdiDrawing();
    ++target_->draw_count;
    return true;
}

namespace {

// The line attributes by X's rules, from the GC.
spans::Stroke XStroke(const GCRecord &gc) {
    spans::Stroke stroke;
    stroke.width = request_bounds::ClampSize(int64_t(uint32_t(gc.line_width)));
    switch (gc.cap_style) {
        case CapNotLast: stroke.cap = spans::CapStyle::NotLast; break;
        case CapRound: stroke.cap = spans::CapStyle::Round; break;
        case CapProjecting: stroke.cap = spans::CapStyle::Projecting; break;
        default: stroke.cap = spans::CapStyle::Butt; break;
    }
    switch (gc.join_style) {
        case JoinRound: stroke.join = spans::JoinStyle::Round; break;
        case JoinBevel: stroke.join = spans::JoinStyle::Bevel; break;
        default: stroke.join = spans::JoinStyle::Miter; break;
    }
    switch (gc.line_style) {
        case LineOnOffDash: stroke.style = spans::LineStyle::OnOffDash; break;
        case LineDoubleDash: stroke.style = spans::LineStyle::DoubleDash; break;
        default: stroke.style = spans::LineStyle::Solid; break;
    }
    // An empty list is the one length on and off; static storage, since
    // XGCValues's single length needs no list of its own.
    static uint8_t pair[2];
    const std::vector<uint8_t> &list = gc.pipeline->dash_list;
    if (list.empty()) {
        const uint8_t length = uint8_t(gc.dashes) ? uint8_t(gc.dashes) : 4;
        pair[0] = pair[1] = length;
        stroke.dashes = pair;
        stroke.ndashes = 2;
    } else {
        stroke.dashes = list.data();
        stroke.ndashes = int32_t(list.size());
    }
    stroke.dash_offset = gc.dash_offset;
    return stroke;
}

// The line attributes the default behaviour's pen has: GDI's 1-pixel line
// for widths 0 and 1 (whose pixels, ties to the smaller minor coordinate,
// are X's thin line's), flat ends for CapNotLast, and GDI's dash of 3 pen
// widths on and 1 off. A dash list holds lengths up to 255: the dashes of
// pens wider than 85 pixels are 255 on and 85 off, or less.
spans::Stroke DefaultStroke(const GCRecord &gc) {
    spans::Stroke stroke = XStroke(gc);
    const int32_t pen = request_bounds::ClampPenWidth(gc.line_width);
    stroke.width = pen > 1 ? pen : 0;
    if (stroke.cap == spans::CapStyle::NotLast) stroke.cap = spans::CapStyle::Butt;
    static uint8_t dash[2];
    dash[0] = uint8_t(std::min(3 * pen, 255));
    dash[1] = uint8_t(std::min(pen, 85));
    stroke.dashes = dash;
    stroke.ndashes = 2;
    stroke.dash_offset = 0;
    if (stroke.style == spans::LineStyle::DoubleDash) stroke.style = spans::LineStyle::OnOffDash;
    return stroke;
}

}  // namespace

spans::Stroke PipelineFrame::stroke() const {
    return rules_ == DrawRules::X ? XStroke(*gc_) : DefaultStroke(*gc_);
}

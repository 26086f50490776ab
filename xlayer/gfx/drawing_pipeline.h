// The drawing pipeline on a drawable: geometry (shape_spans.h) -> one clip
// -> one span painter (span_painter.h), with the GC worked out once per
// change, as an X server validates a GC: its clip as a band region and its
// fill sources reduced to the painter's form (PipelineCache in gfx_state.h).
// With the X behaviour every drawing request runs here by the protocol's
// rules; DrawsByXRules is the one place that says so.
#pragma once

#include "gfx/gfx_state.h"
#include "gfx/shape_spans.h"
#include "gfx/span_painter.h"

#include <functional>
#include <vector>

// True when drawing requests follow the X protocol's pixel rules through the
// pipeline instead of the platform's as the default behaviour maps them.
inline bool DrawsByXRules() { return XlibCompatOn(); }

// The pixel rules a request through the pipeline follows: X's, or, for the
// default behaviour's requests that GDI would draw slowly (gdi_route.h),
// the rules the default behaviour maps to GDI.
enum class DrawRules { X, Default };

// What the two rules do differently, picked in one place (RuleSetOf). The
// default rules also map the line attributes as the default behaviour's pen
// has them (PipelineFrame::stroke): a 1-pixel pen for widths 0 and 1,
// CapNotLast as CapButt, LineDoubleDash as LineOnOffDash, GDI's dash of 3
// pen widths on and 1 off from each request's first point.
struct RuleSet {
    // The GC's function, plane mask and fill style, else the function as the
    // DC's ROP2 has it in a solid foreground, the top byte kept.
    bool gc_fill_source;
    // XFillPolygon's fill rule from the GC, else GDI's default, even-odd.
    bool gc_fill_rule;
    // Fills also stroke their outline with the pen, as GDI's Polygon, Pie,
    // Chord and Ellipse do.
    bool fills_stroke_outline;
    // An open line's end point is set after its stroke in the plain
    // foreground, as SetPixelV adds what LineTo leaves out.
    bool plain_end_point;
    // An arc of no extent is the whole ellipse, as GDI's Arc, Pie and Chord
    // take two radial points that coincide.
    bool empty_arc_is_whole;
};
RuleSet RuleSetOf(DrawRules rules);

// The one predicate that sends a drawing request through the pipeline: by
// X's rules, or when d is a window of the window tree, whose visible region
// is then part of the one clip. Takes the lock.
bool DrawsThroughPipeline(Drawable d);

// The pixels a request reads from a drawable: its own buffer, or, for a
// window of the tree, its part of its top-level window's buffer. `valid` is
// the part inside that buffer, in the drawable's coordinates; `buffer` tells
// two views of one buffer apart.
struct SourceView {
    const uint32_t *pixels = nullptr;  // the drawable's (0, 0)
    size_t stride = 0;
    spans::Box valid{};
    const DrawableRecord *buffer = nullptr;
};
// False when d has no pixels to read.
bool SourceViewOf(Drawable d, SourceView &view);

// One request through the pipeline: the lock for its whole life, the target
// and the GC it draws with, the GC worked out for the target.
//
//     PipelineFrame frame;
//     if (!frame.Begin(d, gc)) return 0;
//     spans::ClipSink sink = frame.Clip(frame.FillPainter());
class PipelineFrame {
public:
    PipelineFrame() = default;
    PipelineFrame(const PipelineFrame &) = delete;
    PipelineFrame &operator=(const PipelineFrame &) = delete;

    // Finds the target (with pixels) and the GC (NULL: the default GC),
    // works the GC out and counts the target as drawn into. False when
    // either is missing, reported as the request's X error (BadDrawable,
    // BadGC) once the frame ends.
    bool Begin(Drawable d, GC gc, const char *request = __builtin_FUNCTION()) {
        return Begin(d, gc, DrawRules::X, request);
    }
    bool Begin(Drawable d, GC gc, DrawRules rules, const char *request);

    DrawableRecord &target() const { return *target_; }
    GCRecord &gc() const { return *gc_; }
    const spans::Pixels &pixels() const { return pixels_; }
    // The target's box.
    const spans::Box &box() const { return box_; }
    // The box cut to the clip's extents: where any span can land.
    const spans::Box &reach() const { return reach_; }
    const spans::BandRegion *clip() const { return clip_; }
    // The GC's plane mask cut to the planes the target has.
    uint32_t planes() const { return planes_; }
    DrawRules rules() const { return rules_; }
    const RuleSet &rule_set() const { return rule_set_; }
    const spans::PaintSource &fill() const { return rule_set_.gc_fill_source ? gc_->pipeline->cache.fill : plain_fill_; }
    const spans::PaintSource &odd() const { return rule_set_.gc_fill_source ? gc_->pipeline->cache.odd : plain_fill_; }
    // An open line's plain end point (RuleSet::plain_end_point).
    const spans::PaintSource &end_point() const { return end_point_; }
    // The GC's line attributes for the geometry, by the rules.
    spans::Stroke stroke() const;
    // The request fails with this X error, reported once the frame ends.
    void Fail(int code, unsigned long resource) { error_.Note(code, request_, resource); }

private:
    PendingError error_;  // reported once the lock is released
    LayerLock lock_;      // taken before anything else, released last
    const char *request_ = nullptr;
    // A window of the tree: the window's place in its top-level buffer.
    bool BeginInTree(Drawable d);
    DrawableRecord *target_ = nullptr;
    spans::BandRegion tree_clip_;  // a tree window's visible region and the GC's clip
    GCRecord *gc_ = nullptr;
    spans::Pixels pixels_;
    spans::Box box_{}, reach_{};
    const spans::BandRegion *clip_ = nullptr;
    uint32_t planes_ = 0;
    DrawRules rules_ = DrawRules::X;
    RuleSet rule_set_ = RuleSetOf(DrawRules::X);
    spans::PaintSource plain_fill_, end_point_;  // without the GC's fill source
};

// The GC's clip as a band region in the drawable's coordinates (its clip
// rectangles, or its mask's set pixels, at the clip origin), or NULL when it
// clips nothing; made only when the GC or the mask changed. made is false
// (and NULL returned) when there is no memory for it.
const spans::BandRegion *GCClipRegion(const GCRecord &gc, bool &made);

// The raster function for a solid pixel on a drawable of depth_planes: X's
// reduction, and, where that sets every plane the depth has, a plain fill
// whose bits beyond the depth (which no pixel value uses) are 0, so that
// solid copies run as fills.
spans::SolidOp SolidOpFor(int function, uint32_t pixel, uint32_t planes, uint32_t depth_planes);

// The planes a drawable of this depth keeps: its pixel values' bits (every
// drawable stores 32-bit words; the top byte of a 24-bit pixel stays 0).
uint32_t DepthPlanes(uint32_t depth);

// Frees the scratch the text path renders glyphs into (at XCloseDisplay).
void ReleasePipelineScratch();

// How copies and images meet the destination, the one place the two
// behaviours differ for them: by X's rules through the GC's function and
// plane mask, then GraphicsExpose or NoExpose as the GC asks; by default a
// plain copy of whole words and no event.
struct CopyRule {
    int function;
    uint32_t planes;
    bool exposures;
    // The part of a window destination whose source lay outside the source
    // takes the window's background, as an X server tiles it.
    bool fills_uncopied;
    // XCopyArea between drawables of different depths is X's BadMatch (the
    // layer's own rule copies the pixel values).
    bool depths_must_match;
};
CopyRule CopyRuleOf(const GCRecord &gc, uint32_t depth_planes);

// The drawing requests through the pipeline (x_drawing.cpp). The shapes are
// called by the entry points when DrawsThroughPipeline(), and with the
// default rules for the default behaviour's requests GDI would draw slowly;
// copies and clipped image
// puts run here in both behaviours, by CopyRuleOf. They answer as the entry
// points do; request is the entry point's name, for its X error.
namespace pipeline {

int DrawPoints(Drawable d, GC gc, const XPoint *points, int npoints, int mode,
               const char *request = __builtin_FUNCTION());
int DrawLines(Drawable d, GC gc, const XPoint *points, int npoints, int mode, DrawRules rules = DrawRules::X,
              const char *request = __builtin_FUNCTION());
int DrawSegments(Drawable d, GC gc, const XSegment *segments, int nsegments, DrawRules rules = DrawRules::X,
                 const char *request = __builtin_FUNCTION());
int DrawRectangles(Drawable d, GC gc, const XRectangle *rectangles, int nrectangles,
                   DrawRules rules = DrawRules::X, const char *request = __builtin_FUNCTION());
int FillRectangles(Drawable d, GC gc, const XRectangle *rectangles, int nrectangles,
                   const char *request = __builtin_FUNCTION());
int FillPolygon(Drawable d, GC gc, const XPoint *points, int npoints, int mode, DrawRules rules = DrawRules::X,
                const char *request = __builtin_FUNCTION());
int DrawArcs(Drawable d, GC gc, const XArc *arcs, int narcs, DrawRules rules = DrawRules::X,
             const char *request = __builtin_FUNCTION());
int FillArcs(Drawable d, GC gc, const XArc *arcs, int narcs, DrawRules rules = DrawRules::X,
             const char *request = __builtin_FUNCTION());
int CopyArea(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width,
             unsigned height, int dest_x, int dest_y,
             const char *request = __builtin_FUNCTION());
int CopyPlane(Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned width,
              unsigned height, int dest_x, int dest_y, unsigned long plane,
              const char *request = __builtin_FUNCTION());
// width x height rows of 32-bit source values at (dest_x, dest_y) of the
// target through the GC's clip, function and plane mask. fill_row writes
// row i's width values to out: straight into the target when the GC copies
// plainly with no clip, else into scratch the painter reads.
using RowFill = std::function<void(int32_t i, uint32_t *out)>;
int PutPixels(Drawable d, GC gc, const RowFill &fill_row, int32_t width, int32_t height, int32_t dest_x,
              int32_t dest_y, const char *request = __builtin_FUNCTION());
// Runs of a text's on pixels (y, left .. right - 1), in the GC's fill
// source, or as image text: the box first in the background, then the runs
// in the foreground, both copied and solid.
struct TextRun {
    int32_t y, left, right;
};
int PaintText(Drawable d, GC gc, const std::vector<TextRun> &runs, bool image, const spans::Box &background,
              const char *request = __builtin_FUNCTION());

}  // namespace pipeline

// The rasterizer against the per-pixel model: every fast path (mirroring,
// straight rows from strips, row profiles, palette colours, span fill) must
// give exactly the model's pixel and alpha byte.
#include "raster_reference.h"

#include "render/raster/aa_rasterizer.h"
#include "render/raster/row_profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <new>

namespace {

// Renders rounded rectangles and compares them with the per-pixel model or with colours worked out
// by hand. The main test draws each geometry four times through a cache of its own, because a row
// profile may appear only at the second rendering and later ones can then use it. Two colour sets
// alternate over the same geometry, which shows that a profile does not carry colours from one
// rendering to the next. The remaining tests pin down image size, rounding, gradient ends and
// extreme parameters.
const RgbTriple kBackdrop{13, 17, 23};

// The arguments are width, height, radius, border width, vertical shadow offset, blur and opacity.
// The colours are fixed and differ in every channel, so swapped channels cannot go unnoticed.
ShapeParams shape(int32_t w, int32_t h, int32_t r, int32_t bw, int32_t dy, int32_t blur,
                  double opacity) {
    ShapeParams p;
    p.width = w;
    p.height = h;
    p.radius = r;
    p.border_width = bw;
    p.shadow_offset = dy;
    p.shadow_blur = blur;
    p.shadow_opacity = opacity;
    p.top = RgbTriple{230, 235, 240};
    p.bottom = RgbTriple{180, 190, 201};
    p.border = RgbTriple{60, 61, 62};
    p.backdrop = kBackdrop;
    return p;
}

// Changes colours only. The geometry stays equal, so a cache lookup with either version must find
// the same profile.
ShapeParams recoloured(ShapeParams p) {
    p.top = RgbTriple{10, 200, 31};
    p.bottom = RgbTriple{250, 5, 128};
    p.border = RgbTriple{255, 255, 0};
    p.backdrop = RgbTriple{200, 101, 50};
    return p;
}

// One geometry and what its profile must look like. The last two flags are compared only when a
// profile exists; where profiled is false they are not read.
struct GeometryCase {
    const char *name;
    ShapeParams params;
    bool profiled;        // the geometry gets a row profile on its second rendering
    bool straight;        // some rows are assembled from strips
    bool varying_middle;  // some held row's middle span is evaluated pixel by pixel
};

// Each geometry appears once: the first rendering of each must find no profile.
const GeometryCase kCases[] = {
    {"button with shadow", shape(100, 40, 8, 1, 6, 16, 0.45), true, true, false},
    {"button without shadow", shape(100, 40, 8, 1, 6, 16, 0.0), true, true, false},
    {"odd width and height", shape(101, 41, 8, 1, 6, 16, 0.45), true, true, false},
    {"radius 0 with shadow", shape(60, 30, 0, 1, 6, 16, 0.45), true, false, true},
    {"radius 0 without shadow", shape(61, 30, 0, 1, 0, 0, 0.0), true, false, false},
    {"radius above half the height", shape(50, 20, 15, 1, 6, 16, 0.45), true, false, false},
    {"radius above half the size, no shadow", shape(50, 20, 26, 1, 6, 16, 0.0), false, false,
     false},
    {"border width 0", shape(80, 40, 8, 0, 6, 16, 0.45), true, true, false},
    {"border wider than the radius", shape(80, 40, 4, 6, 6, 16, 0.45), true, false, false},
    {"border wider than the radius, no shadow", shape(81, 40, 4, 6, 0, 0, 0.0), true, false,
     false},
    {"height 1", shape(40, 1, 0, 0, 0, 0, 0.0), true, false, false},
    {"height 1 with shadow", shape(40, 1, 2, 1, 6, 16, 0.45), true, false, false},
    {"height 2 with shadow", shape(40, 2, 1, 0, 6, 16, 0.45), true, false, false},
    {"width 2k+2: no straight rows, no profile", shape(12, 30, 5, 1, 0, 0, 0.0), false, false,
     false},
    {"width 2k+3: one middle column", shape(13, 30, 5, 1, 0, 0, 0.0), true, true, false},
    {"exactly one straight row", shape(30, 11, 5, 1, 0, 0, 0.0), true, true, false},
    {"one row short of a straight row", shape(30, 10, 5, 1, 0, 0, 0.0), true, false, false},
    {"one straight row under a shadow", shape(40, 15, 4, 1, 6, 16, 0.45), true, true, false},
    {"no straight row under a shadow", shape(40, 14, 4, 1, 6, 16, 0.45), true, false, false},
    {"shadow offset upwards", shape(60, 40, 6, 1, -5, 8, 0.6), true, true, false},
    {"shadow blur 0 acts as 1", shape(30, 20, 4, 1, 3, 0, 0.5), true, true, false},
    {"full-strength shadow", shape(50, 24, 3, 1, 9, 4, 1.0), true, true, false},
    {"small radius, long shadow", shape(48, 30, 2, 1, 10, 16, 0.45), true, true, true},
    {"smallest drawn shape", shape(3, 3, 1, 1, 6, 16, 0.45), false, false, false},
    {"single pixel", shape(1, 1, 0, 1, 0, 0, 0.0), false, false, false},
    {"empty shape", shape(0, 0, 0, 1, 6, 16, 0.45), false, false, false},
    {"negative radius and border", shape(30, 20, -3, -2, 2, 5, 0.5), true, false, false},
    {"palette beyond 699 values", shape(120, 80, 30, 1, 3, 60, 0.7), true, true, false},
};

// True as soon as one held row has a middle span that is not uniform; a profile without rows gives
// false.
bool any_varying_middle(const RowProfile &p) {
    for (const ProfileRow &row : p.rows)
        if (!row.middle_uniform) return true;
    return false;
}

TEST(Rasterizer, EveryGeometryMatchesTheModelWithAndWithoutProfile) {
    // The cache lives across the whole loop, so a geometry listed twice would find the profile
    // left by its earlier case.
    RowProfileCache profiles;  // of this test alone, so that it can be looked into
    for (const GeometryCase &c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + describe(c.params));
        const ShapeParams a = c.params;
        const ShapeParams b = recoloured(a);
        // Each reference serves two renderings: ref_a the first and third, ref_b the second and
        // fourth. Results with and without a profile are thus held to the same pixels.
        const ReferenceImage ref_a = render_reference(a);
        const ReferenceImage ref_b = render_reference(b);
        std::vector<uint8_t> alpha;

        ASSERT_EQ(profiles.find(a), nullptr) << "geometry used before";
        RasterImage first = rasterize_rounded_rect(a, &alpha, profiles);
        EXPECT_TRUE(matches_reference(ref_a, first, &alpha)) << "first rendering (no profile)";
        EXPECT_TRUE(mirror_symmetric(first, alpha));
        EXPECT_EQ(profiles.find(a), nullptr) << "a profile after one rendering";

        RasterImage second = rasterize_rounded_rect(b, &alpha, profiles);
        EXPECT_TRUE(matches_reference(ref_b, second, &alpha)) << "second rendering";
        // The lookup uses a although b was drawn last, which works only if colours are no part of
        // the key. The pointer is read again after two more renderings, so the cache must leave
        // the entry in place.
        const RowProfile *profile = profiles.find(a);
        ASSERT_EQ(profile != nullptr, c.profiled) << "profile after the second rendering";

        // Without an alpha buffer the pixels must still come out the same.
        RasterImage third = rasterize_rounded_rect(a, nullptr, profiles);
        EXPECT_TRUE(matches_reference(ref_a, third, nullptr)) << "third rendering, no alpha";
        RasterImage fourth = rasterize_rounded_rect(b, &alpha, profiles);
        EXPECT_TRUE(matches_reference(ref_b, fourth, &alpha)) << "fourth rendering";

        if (profile) {
            // This is the image row just below the shape, 64 for height 40 and margin 24. A
            // first_straight equal to it means that the profile has no straight rows.
            const int32_t end = a.height + first.margin;
            EXPECT_EQ(profile->first_straight != end, c.straight) << "straight rows";
            EXPECT_EQ(any_varying_middle(*profile), c.varying_middle) << "varying middle spans";
        }
    }
}

TEST(Rasterizer, PaletteCaseOutgrowsTheHashedLookup) {
    const ShapeParams p = shape(120, 80, 30, 1, 3, 60, 0.7);
    RowProfileCache profiles;
    // Two renderings are needed, as the first one leaves no profile to look into.
    rasterize_rounded_rect(p, nullptr, profiles);
    rasterize_rounded_rect(p, nullptr, profiles);
    const RowProfile *profile = profiles.find(p);
    ASSERT_NE(profile, nullptr);
    EXPECT_GT(profile->shadow_palette.size(), 699u);
    ASSERT_EQ(profile->palette_alpha.size(), profile->shadow_palette.size());
    for (size_t i = 0; i < profile->shadow_palette.size(); ++i) {
        // Every pair is compared, including entries past the first 699, so a value added twice
        // after the palette has outgrown the hashed lookup is found too.
        for (size_t j = 0; j < i; ++j)
            ASSERT_NE(profile->shadow_palette[i], profile->shadow_palette[j])
                << "entries " << j << " and " << i << " repeat a value";
    }
}

TEST(Rasterizer, ImageSizeFollowsTheMargin) {
    std::vector<uint8_t> alpha;
    RasterImage with_shadow = rasterize_rounded_rect(shape(100, 40, 8, 1, 6, 16, 0.45), &alpha);
    // Offset 6 and blur 16 come on top of the 2 pixels kept without a shadow. The margin lies on
    // both sides: 100 + 2 * 24 = 148 and 40 + 2 * 24 = 88.
    EXPECT_EQ(with_shadow.margin, 24);
    EXPECT_EQ(with_shadow.width, 148);
    EXPECT_EQ(with_shadow.height, 88);
    EXPECT_EQ(with_shadow.pixels.size(), 148u * 88u);
    EXPECT_EQ(alpha.size(), 148u * 88u);

    // With opacity 0 the offset and blur no longer count, though they are still set. The alpha
    // buffer is reused and must shrink to the new size.
    RasterImage without = rasterize_rounded_rect(shape(100, 40, 8, 1, 6, 16, 0.0), &alpha);
    EXPECT_EQ(without.margin, 2);
    EXPECT_EQ(without.width, 104);
    EXPECT_EQ(without.height, 44);
    EXPECT_EQ(alpha.size(), 104u * 44u);
}

TEST(Rasterizer, PureShadowDarkensTheBackdrop) {
    // A one-pixel blur and a long offset leave full-strength shadow below the shape.
    const ShapeParams p = shape(40, 20, 4, 1, 20, 1, 0.45);
    // The shape ends at row 19 and its shadow, moved down by 20, spans rows 20 to 39. Row 30 is in
    // the middle of it, far from the blurred edges.
    const ShapeSample s = sample_shape(p, 20, 30);
    EXPECT_EQ(s.coverage, 0.0);
    EXPECT_EQ(s.shadow, 0.45);
    std::vector<uint8_t> alpha;
    RasterImage image = rasterize_rounded_rect(p, &alpha);
    // Samples count from the shape's corner and the image from its own, so the margin is added to
    // both coordinates.
    const size_t i = size_t(30 + image.margin) * size_t(image.width) + size_t(20 + image.margin);
    // Each channel keeps 0.55 of its value: 7.15, 9.35 and 12.65 round to 7, 9 and 13. The alpha
    // below is 0.45 * 255 = 114.75, rounded to 115.
    EXPECT_EQ(image.pixels[i], 0x07090Du) << "backdrop 13, 17, 23 under shadow 0.45";
    EXPECT_EQ(alpha[i], 115);
}

TEST(Rasterizer, WithoutShadowAlphaIsCoverage) {
    const ShapeParams p = shape(37, 23, 9, 2, 6, 16, 0.0);
    std::vector<uint8_t> alpha;
    RasterImage image = rasterize_rounded_rect(p, &alpha);
    int uncovered = 0, covered = 0;
    for (int32_t Y = 0; Y < image.height; ++Y)
        for (int32_t X = 0; X < image.width; ++X) {
            const ShapeSample s = sample_shape(p, X - image.margin, Y - image.margin);
            const size_t i = size_t(Y) * size_t(image.width) + size_t(X);
            // Pixels with partial coverage fall through both branches; this test fixes only the
            // two ends of the range.
            if (s.coverage <= 0) {
                ++uncovered;
                ASSERT_EQ(image.pixels[i], 0x0D1117u) << "(" << X << ", " << Y << ")";
                ASSERT_EQ(alpha[i], 0) << "(" << X << ", " << Y << ")";
            } else if (s.coverage >= 1) {
                ++covered;
                ASSERT_EQ(alpha[i], 255) << "(" << X << ", " << Y << ")";
            }
        }
    // The counters make sure that both branches were reached, as the loop would otherwise pass
    // without checking anything.
    EXPECT_GT(uncovered, 0);
    EXPECT_GT(covered, 0);
}

TEST(Rasterizer, StraightRowEdgeColumnsAreHalfBorder) {
    ShapeParams p = shape(100, 40, 8, 1, 6, 16, 0.45);
    // Equal top and bottom colours switch the gradient off, so the expected fill does not depend
    // on the row chosen.
    p.top = p.bottom = RgbTriple{200, 100, 51};
    p.border = RgbTriple{0, 0, 0};
    RasterImage image = rasterize_rounded_rect(p);
    const int32_t m = image.margin;
    const uint32_t *row = image.pixels.data() + size_t(20 + m) * size_t(image.width);
    // Half-way from (200, 100, 51) to black, halves rounded away from zero.
    EXPECT_EQ(row[m], 0x64321Au) << "left edge column";
    EXPECT_EQ(row[m + 99], 0x64321Au) << "right edge column";
    EXPECT_EQ(row[m + 1], 0xC86433u) << "next column inwards is the fill";
    EXPECT_EQ(row[m + 98], 0xC86433u);
}

TEST(Rasterizer, GradientOfOneAndTwoRowShapes) {
    ShapeParams one = shape(30, 1, 0, 0, 0, 0, 0.0);
    ShapeParams two = shape(30, 2, 0, 0, 0, 0, 0.0);
    for (ShapeParams *p : {&one, &two}) {
        p->top = RgbTriple{250, 10, 100};
        p->bottom = RgbTriple{0, 90, 7};
    }
    RasterImage a = rasterize_rounded_rect(one);
    // With a single row there is no distance between top and bottom to divide by, so the row must
    // take the top colour. Column 17 lies well inside the shape.
    EXPECT_EQ(a.pixels[size_t(a.margin) * size_t(a.width) + 17], 0xFA0A64u) << "h = 1: flat top";
    RasterImage b = rasterize_rounded_rect(two);
    EXPECT_EQ(b.pixels[size_t(b.margin) * size_t(b.width) + 17], 0xFA0A64u) << "h = 2, row 0";
    EXPECT_EQ(b.pixels[size_t(b.margin + 1) * size_t(b.width) + 17], 0x005A07u) << "h = 2, row 1";
}

// The other tests trust these functions as their yardstick, so they are checked here against plain
// numbers.
TEST(Rasterizer, ModelHelpers) {
    // All three channels end in a half: 127.5, 50.5 and 1.5 go up to 128, 51 and 2.
    EXPECT_EQ(lerp_rgb({0, 0, 0}, {255, 101, 3}, 0.5), (RgbTriple{128, 51, 2}));
    EXPECT_EQ(lerp_rgb({10, 20, 30}, {10, 20, 30}, 0.3), (RgbTriple{10, 20, 30}));
    const ShapeParams p = shape(20, 11, 0, 0, 0, 0, 0.0);
    // Rows outside the shape take the nearest end colour. Row 10 is the last of 11 and already has
    // the bottom colour exactly.
    EXPECT_EQ(row_colour(p, -5), p.top);
    EXPECT_EQ(row_colour(p, 10), p.bottom);
    EXPECT_EQ(row_colour(p, 99), p.bottom);
    const ShapeSample inside = sample_shape(p, 10, 5);
    EXPECT_EQ(inside.coverage, 1.0);
    EXPECT_EQ(inside.border, -1.0);
    EXPECT_EQ(inside.palette_index, -1);
}

TEST(Rasterizer, SizesBeyond32BitsFailAsAllocation) {
    // The margins on both sides push the width past INT32_MAX. It must end in bad_alloc, not in a
    // wrapped, small size.
    ShapeParams wide = shape(INT32_MAX, 10, 0, 0, 0, 0, 0.0);
    EXPECT_THROW(rasterize_rounded_rect(wide), std::bad_alloc);
    // INT32_MIN has no positive counterpart in 32 bits. The opacity is above zero here and in the
    // next case, because otherwise offset and blur would not enter the margin.
    ShapeParams far_shadow = shape(10, 10, 0, 0, INT32_MIN, 16, 0.5);
    EXPECT_THROW(rasterize_rounded_rect(far_shadow), std::bad_alloc);
    ShapeParams long_blur = shape(10, 10, 0, 0, 6, INT32_MAX, 0.5);
    EXPECT_THROW(rasterize_rounded_rect(long_blur), std::bad_alloc);
}

TEST(Rasterizer, NegativeSizeGivesEmptyImage) {
    std::vector<uint8_t> alpha(7, 1);
    // One negative side empties the whole image, so the height is 0 as well despite the 10 given.
    // The seven old alpha bytes must go too.
    RasterImage image = rasterize_rounded_rect(shape(-5, 10, 0, 0, 0, 0, 0.0), &alpha);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_TRUE(alpha.empty());
}

TEST(Rasterizer, OutOfRangeShadowOpacity) {
    // NaN draws no shadow; more than full strength stays black at worst.
    ShapeParams nan_shadow = shape(20, 10, 3, 1, 4, 6, std::nan(""));
    std::vector<uint8_t> alpha;
    RasterImage a = rasterize_rounded_rect(nan_shadow, &alpha);
    // The model is given the plain value 0, and 1.0 further down, so it need not handle NaN or
    // excess strength itself.
    ShapeParams none = nan_shadow;
    none.shadow_opacity = 0;
    EXPECT_TRUE(matches_reference(render_reference(none), a, &alpha));

    ShapeParams strong = shape(20, 10, 3, 1, 4, 6, 3.0);
    ShapeParams full = strong;
    full.shadow_opacity = 1.0;
    RasterImage b = rasterize_rounded_rect(strong, &alpha);
    EXPECT_TRUE(matches_reference(render_reference(full), b, &alpha));
}

}  // namespace

// The profile cache holds at most 128 profiles and is emptied whole, never
// trimmed; a built geometry starts again at its first request. Watched through
// the profiles a cache of the test's own holds.
#include "render/raster/aa_rasterizer.h"
#include "render/raster/row_profile.h"

#include <gtest/gtest.h>

namespace {

ShapeParams geometry(int32_t i) {
    ShapeParams p;
    p.width = 20 + i;
    p.height = 12;
    p.radius = 3;
    p.border_width = 1;
    p.shadow_offset = 2;
    p.shadow_blur = 3;
    p.shadow_opacity = 0.45;
    p.top = {200, 200, 200};
    p.bottom = {100, 100, 100};
    p.border = {0, 0, 0};
    p.backdrop = {13, 17, 23};
    return p;
}

TEST(ProfileCache, EmptiedWholeWhenFull) {
    RowProfileCache profiles;
    for (int32_t i = 0; i < 128; ++i) {
        rasterize_rounded_rect(geometry(i), nullptr, profiles);
        ASSERT_EQ(profiles.find(geometry(i)), nullptr) << "geometry " << i << " after one request";
        rasterize_rounded_rect(geometry(i), nullptr, profiles);
        ASSERT_NE(profiles.find(geometry(i)), nullptr) << "geometry " << i << " after two";
    }
    for (int32_t i = 0; i < 128; ++i)
        ASSERT_NE(profiles.find(geometry(i)), nullptr) << "geometry " << i << " of 128 held";

    rasterize_rounded_rect(geometry(128), nullptr, profiles);
    EXPECT_EQ(profiles.find(geometry(128)), nullptr) << "a first request builds nothing";
    for (int32_t i = 0; i < 128; ++i)
        ASSERT_NE(profiles.find(geometry(i)), nullptr) << "geometry " << i << " still held";
    rasterize_rounded_rect(geometry(128), nullptr, profiles);
    EXPECT_NE(profiles.find(geometry(128)), nullptr);
    for (int32_t i = 0; i < 128; ++i)
        ASSERT_EQ(profiles.find(geometry(i)), nullptr)
            << "geometry " << i << ": the 129th profile empties the cache first";

    // Building a profile took the geometry out of the request counts, so after
    // the flush it waits for a second request again.
    rasterize_rounded_rect(geometry(0), nullptr, profiles);
    EXPECT_EQ(profiles.find(geometry(0)), nullptr) << "built geometries leave the request counts";
    rasterize_rounded_rect(geometry(0), nullptr, profiles);
    EXPECT_NE(profiles.find(geometry(0)), nullptr);
}

TEST(ProfileCache, NegativeZeroOpacityIsTheSameGeometryAsZero) {
    // -0.0 equals 0.0, so the second rendering is the geometry's second request.
    RowProfileCache profiles;
    ShapeParams zero = geometry(3);
    zero.shadow_opacity = 0.0;
    ShapeParams negative_zero = zero;
    negative_zero.shadow_opacity = -0.0;
    rasterize_rounded_rect(zero, nullptr, profiles);
    rasterize_rounded_rect(negative_zero, nullptr, profiles);
    EXPECT_NE(profiles.find(zero), nullptr) << "opacity -0.0 counted as another geometry";
}

TEST(ProfileCache, ColoursArePartOfNoGeometry) {
    RowProfileCache profiles;
    ShapeParams other_colours = geometry(5);
    other_colours.top = {1, 2, 3};
    other_colours.border = {250, 0, 0};
    rasterize_rounded_rect(geometry(5), nullptr, profiles);
    rasterize_rounded_rect(other_colours, nullptr, profiles);
    EXPECT_NE(profiles.find(geometry(5)), nullptr) << "the same geometry in other colours";
    ShapeParams other_opacity = geometry(5);
    other_opacity.shadow_opacity = 0.5;
    EXPECT_EQ(profiles.find(other_opacity), nullptr) << "the opacity belongs to the geometry";
}

}  // namespace

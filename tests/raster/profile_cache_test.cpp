// The profile cache holds at most 128 profiles and is emptied whole, never
// trimmed. A fresh process, so the counts start at zero.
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
    ASSERT_EQ(row_profile_count(), 0u);
    for (int32_t i = 0; i < 128; ++i) {
        rasterize_rounded_rect(geometry(i));
        rasterize_rounded_rect(geometry(i));
        ASSERT_EQ(row_profile_count(), size_t(i + 1)) << "after geometry " << i;
    }
    EXPECT_EQ(profile_request_count(), 0u) << "built geometries leave the request counts";

    rasterize_rounded_rect(geometry(128));
    EXPECT_EQ(row_profile_count(), 128u) << "a first request builds nothing";
    rasterize_rounded_rect(geometry(128));
    EXPECT_EQ(row_profile_count(), 1u) << "the 129th profile empties the cache first";
    EXPECT_NE(find_row_profile(geometry(128)), nullptr);
    EXPECT_EQ(find_row_profile(geometry(0)), nullptr);
    EXPECT_EQ(find_row_profile(geometry(127)), nullptr);
}

}  // namespace

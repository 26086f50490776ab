// Request counts: a geometry's profile is built on its second request, and
// the counts are forgotten when more than 512 geometries are waiting. A fresh
// process, so the counts start at zero.
#include "render/raster/aa_rasterizer.h"
#include "render/raster/row_profile.h"

#include <gtest/gtest.h>

namespace {

ShapeParams geometry(int32_t i) {
    ShapeParams p;
    p.width = 10 + i % 40;
    p.height = 10 + i / 40;
    p.radius = 2;
    p.border_width = 1;
    p.top = {200, 200, 200};
    p.bottom = {100, 100, 100};
    p.border = {0, 0, 0};
    p.backdrop = {13, 17, 23};
    return p;
}

TEST(ProfileRequests, ForgottenPastFiveHundredTwelveGeometries) {
    ASSERT_EQ(profile_request_count(), 0u);
    const ShapeParams waiting = geometry(0);
    rasterize_rounded_rect(waiting);
    for (int32_t i = 1; i < 512; ++i) rasterize_rounded_rect(geometry(i));
    EXPECT_EQ(profile_request_count(), 512u);
    EXPECT_EQ(row_profile_count(), 0u);

    rasterize_rounded_rect(geometry(512));
    EXPECT_EQ(profile_request_count(), 0u) << "the 513th geometry empties the counts";

    rasterize_rounded_rect(waiting);
    EXPECT_EQ(find_row_profile(waiting), nullptr) << "its earlier request was forgotten";
    EXPECT_EQ(profile_request_count(), 1u);
    rasterize_rounded_rect(waiting);
    EXPECT_NE(find_row_profile(waiting), nullptr) << "built on the next request";
    EXPECT_EQ(profile_request_count(), 0u);
    EXPECT_EQ(row_profile_count(), 1u);
}

}  // namespace

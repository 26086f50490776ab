// Request counts: a geometry's profile is built on its second request, and
// the counts are forgotten when more than 512 geometries are waiting. Each
// case with a cache of its own, watched through the profiles it holds.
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

TEST(ProfileRequests, FiveHundredTwelveWaitingGeometriesAreKept) {
    RowProfileCache profiles;
    const ShapeParams waiting = geometry(0);
    rasterize_rounded_rect(waiting, nullptr, profiles);
    for (int32_t i = 1; i < 512; ++i) rasterize_rounded_rect(geometry(i), nullptr, profiles);
    for (int32_t i = 0; i < 512; ++i)
        ASSERT_EQ(profiles.find(geometry(i)), nullptr) << "geometry " << i << ": one request";
    rasterize_rounded_rect(waiting, nullptr, profiles);
    EXPECT_NE(profiles.find(waiting), nullptr) << "512 waiting: its first request was kept";
}

TEST(ProfileRequests, ForgottenPastFiveHundredTwelveGeometries) {
    RowProfileCache profiles;
    const ShapeParams waiting = geometry(0);
    rasterize_rounded_rect(waiting, nullptr, profiles);
    for (int32_t i = 1; i <= 512; ++i) rasterize_rounded_rect(geometry(i), nullptr, profiles);

    rasterize_rounded_rect(waiting, nullptr, profiles);
    EXPECT_EQ(profiles.find(waiting), nullptr)
        << "the 513th geometry emptied the counts: its earlier request was forgotten";
    rasterize_rounded_rect(waiting, nullptr, profiles);
    EXPECT_NE(profiles.find(waiting), nullptr) << "built on the next request";
    rasterize_rounded_rect(geometry(512), nullptr, profiles);
    EXPECT_EQ(profiles.find(geometry(512)), nullptr) << "the 513th geometry's own request went too";
}

}  // namespace

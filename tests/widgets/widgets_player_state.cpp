// The player's state: construction, loading, the current style and the
// response to button presses.
#include <gtest/gtest.h>

#include "widgets/xvideo_player.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The demo's bounds: seek band x 28..732, y 444..468; play control x 28..87,
// y 472..496.
XVideoPlayer demo_player(UiContext *context) {
    // A null display and window 0 are enough, as the tests using this player only construct it,
    // load media and press buttons, and never draw.
    return XVideoPlayer(nullptr, 0, 0, nullptr, context, 12, 12, 748, 508);
}

TEST(PlayerState, Construction) {
    // Every argument different, so that two fields swapped show.
    UiContext context;
    // The bounds are passed as left, top, right, bottom, and the screen comes before the window.
    // The fields not given here must start with the demo clip's values.
    XVideoPlayer player(nullptr, 3, 77, nullptr, &context, 11, 22, 733, 544);
    EXPECT_TRUE(player.visible);
    EXPECT_EQ(player.title, "XVideoPlayer");
    EXPECT_EQ(player.media.name, "demo.mp4");
    EXPECT_EQ(player.media.path, "");
    EXPECT_EQ(player.media.width, 1280);
    EXPECT_EQ(player.media.height, 720);
    EXPECT_EQ(player.media.duration, 95.0);
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(player.position, 0.0);
    EXPECT_EQ(player.volume, 0.8);
    EXPECT_EQ(player.context, &context);
    EXPECT_EQ(player.screen, 3);
    EXPECT_EQ(player.window, 77u);
    EXPECT_EQ(player.left, 11);
    EXPECT_EQ(player.top, 22);
    EXPECT_EQ(player.right, 733);
    EXPECT_EQ(player.bottom, 544);
}

// The constructor searches PATH once: what it found stays when PATH and the
// file system change afterwards.
TEST(PlayerState, BackendIsFoundOnceAtConstruction) {
    const char *saved = std::getenv("PATH");
    // Copied into a string, because the pointer from getenv may no longer be valid once _putenv_s
    // changes the variable.
    const std::string saved_path = saved ? saved : "";
    const char *const folder = "player-backend-fixture";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // player searches for it.
    std::ofstream(std::string(folder) + "/ffplay") << "#!/bin/sh\n";
    ASSERT_EQ(_putenv_s("PATH", folder), 0);

    UiContext context;
    // Must be constructed while PATH names the folder; this is the search whose result the rest of
    // the test expects to be kept.
    XVideoPlayer player = demo_player(&context);
    EXPECT_EQ(player.backend.name, "ffmpeg");
    EXPECT_EQ(player.backend.path, std::string(folder) + "/ffplay");

    fs::remove_all(folder);
    ASSERT_EQ(_putenv_s("PATH", "player-backend-elsewhere"), 0);
    // Loading media and starting playback are the two steps that might search again, so both run
    // after the program and its folder are gone.
    player.load(MediaInfo{"other.mp4", "/media/other.mp4", 640, 360, 10.0});
    EXPECT_TRUE(player.on_button_press(40, 480));
    EXPECT_EQ(player.backend.name, "ffmpeg") << "kept after PATH changed";
    EXPECT_EQ(player.backend.path, std::string(folder) + "/ffplay");
    // Shows that the changed PATH really hides the program. Without this check, the kept values
    // could also come from a second search that still succeeded.
    EXPECT_EQ(find_backend().name, "") << "a new search would find nothing";
    // The environment belongs to the whole process, so later tests would otherwise search the
    // wrong folders.
    _putenv_s("PATH", saved_path.c_str());
}

TEST(PlayerState, LoadKeepsPositionAndPlaying) {
    UiContext context;
    XVideoPlayer player = demo_player(&context);
    // 80 s lies within the 95 s default clip but beyond the 10 s one loaded next, so a load that
    // clamped or reset the position would show.
    player.position = 80.0;
    player.playing = true;
    player.load(MediaInfo{"short.mp4", "/media/short.mp4", 640, 360, 10.0});
    EXPECT_EQ(player.media.name, "short.mp4");
    EXPECT_EQ(player.media.path, "/media/short.mp4");
    EXPECT_EQ(player.media.duration, 10.0);
    EXPECT_EQ(player.position, 80.0) << "past the new end until the next seek";
    EXPECT_TRUE(player.playing);
}

TEST(PlayerState, ButtonPressBoundaries) {
    struct PressCase {
        int x, y;
        double duration;
        bool changed;
        double position;  // expected afterwards (starts at 10)
        bool playing;     // expected afterwards (starts false)
    };
    // Both bands include their edges: y 444 and 468 seek while 443 and 469 do nothing, and x 87
    // toggles while 88 does not. A seek sets (x - 28) / 704 * duration, so x 380 gives 352 / 704 *
    // 95 = 47.5. It leaves playing alone, and the play control leaves the position alone. With a
    // duration of zero the press still counts as a change and the position becomes 0.
    const PressCase cases[] = {
        {28, 444, 95.0, true, 0.0, false},
        {732, 456, 95.0, true, 95.0, false},
        {380, 468, 95.0, true, 47.5, false},
        {28, 468, 95.0, true, 0.0, false},
        {380, 443, 95.0, false, 10.0, false},
        {380, 469, 95.0, false, 10.0, false},
        {27, 450, 95.0, false, 10.0, false},
        {-5, 450, 95.0, false, 10.0, false},
        {733, 450, 95.0, false, 10.0, false},
        {87, 472, 95.0, true, 10.0, true},
        {28, 472, 95.0, true, 10.0, true},
        {87, 496, 95.0, true, 10.0, true},
        {88, 472, 95.0, false, 10.0, false},
        {50, 471, 95.0, false, 10.0, false},
        {50, 497, 95.0, false, 10.0, false},
        {27, 480, 95.0, false, 10.0, false},
        {380, 444, 0.0, true, 0.0, false},
        {732, 444, 0.0, true, 0.0, false},
    };
    for (const PressCase &c : cases) {
        UiContext context;
        XVideoPlayer player = demo_player(&context);
        player.media.duration = c.duration;
        // Starting at 10 tells an ignored press from a seek to the start, which gives 0.
        player.position = 10.0;
        const bool changed = player.on_button_press(c.x, c.y);
        const std::string label = "press (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                                  "), duration " + std::to_string(c.duration);
        EXPECT_EQ(changed, c.changed) << label;
        EXPECT_DOUBLE_EQ(player.position, c.position) << label;
        EXPECT_EQ(player.playing, c.playing) << label;
    }
}

TEST(PlayerState, TwoPressesOnThePlayControlRestorePlaying) {
    UiContext context;
    XVideoPlayer player = demo_player(&context);
    EXPECT_TRUE(player.on_button_press(40, 480));
    EXPECT_TRUE(player.playing);
    EXPECT_TRUE(player.on_button_press(40, 480));
    EXPECT_FALSE(player.playing);
}

TEST(PlayerState, TrackOfNoWidthSeeksToTheStart) {
    UiContext context;
    // The track is inset by 16 on each side: 100 + 16 and 132 - 16 are both 116, so it has no
    // width. The press at x 116 still hits it, and the position must become 0 instead of the
    // result of dividing by zero.
    XVideoPlayer player(nullptr, 0, 0, nullptr, &context, 100, 12, 132, 508);
    player.position = 30.0;
    EXPECT_TRUE(player.on_button_press(116, 450));
    EXPECT_EQ(player.position, 0.0);
}

TEST(PlayerState, BoundsFarApartStillSeek) {
    // The track is wider than a 32-bit int can hold: 4,000,000,000 - 32.
    UiContext context;
    // The track runs from -1999999984 to 1999999984, a width of 3999999968 against an int's limit
    // of 2147483647. Subtracting the ends, or the left end from the press, in 32 bits would
    // overflow. At x 0 the fraction is 1999999984 / 3999999968 = 0.5, hence 47.5.
    XVideoPlayer player(nullptr, 0, 0, nullptr, &context, -2000000000, 12, 2000000000, 508);
    player.position = 30.0;
    EXPECT_TRUE(player.on_button_press(-1999999984, 450)) << "the track's left end";
    EXPECT_DOUBLE_EQ(player.position, 0.0);
    EXPECT_TRUE(player.on_button_press(1999999984, 450)) << "the track's right end";
    EXPECT_DOUBLE_EQ(player.position, 95.0);
    EXPECT_TRUE(player.on_button_press(0, 450)) << "the middle";
    EXPECT_DOUBLE_EQ(player.position, 47.5);
    EXPECT_FALSE(player.playing);
}

TEST(CurrentStyle, IndexChecks) {
    UiContext context;
    // With no styles there is nothing to index, so the result is a default Style; its null font is
    // what makes the player leave out its texts.
    const Style empty = current_style(&context);
    EXPECT_EQ(empty.font, nullptr);
    EXPECT_EQ(empty.line_width, 1);
    EXPECT_EQ(empty.radius, 0);
    EXPECT_FALSE(empty.rgb_valid);
    EXPECT_EQ(empty.name, "");

    Style first;
    first.name = "first";
    first.radius = 7;
    Style second;
    second.name = "second";
    context.styles = {first, second};
    // With two styles the valid indexes are 0 and 1: 2 is the first one too high, 5 is far past
    // the end, and -1 is below the start. The lookup falls back to the first style and also writes
    // 0 into the context.
    for (int current : {5, 2, -1}) {
        context.current = current;
        EXPECT_EQ(current_style(&context).name, "first") << "current " << current;
        EXPECT_EQ(context.current, 0) << "current " << current << " is reset";
    }
    // The last valid index has to select its own style and stay as it is, so that the reset is
    // limited to bad values.
    context.current = 1;
    EXPECT_EQ(current_style(&context).name, "second");
    EXPECT_EQ(context.current, 1);
}

}  // namespace

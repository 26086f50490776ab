// The XVideoPlayer demo program.
#pragma once

// The whole program: theme selection, the window, the player, then either one
// screenshot (--shot FILE) or the event loop. Returns the exit status: 0, 1
// (no display, screenshot failed) or 2 (theme error).
int run_demo(int argc, char *argv[]);

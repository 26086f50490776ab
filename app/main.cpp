// pellmark-demo: the XVideoPlayer demo.
#include "app/demo.h"

int main(int argc, char *argv[]) { return run_demo(argc, argv); }

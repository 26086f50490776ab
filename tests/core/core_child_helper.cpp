// The child the process-table tests start: "sleep" waits to be killed,
// anything else is the exit code.
#include <cstdlib>
#include <cstring>

#include <windows.h>

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "sleep") == 0) {
        Sleep(60000);
        return 0;
    }
    return argc > 1 ? static_cast<int>(std::strtoul(argv[1], nullptr, 0)) : 0;
}

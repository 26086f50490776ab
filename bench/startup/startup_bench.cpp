// pellmark-demo.exe --shot against the bare window program (register a class,
// create and show a 760 x 520 window, paint it once, exit): whole-process
// runs, interleaved in pairs whose order turns every pair, under the one
// wineserver the caller started. Prints the median of each and the ratio of
// the medians; then where the time of a start-up goes, step by step, from
// startup_phases runs of both programs.
//
//     startup_bench [PAIRS]    default 30 pairs, and 10 step-by-step runs of each
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / frequency;
}

std::wstring Folder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, length);
    return self.substr(0, self.find_last_of(L"\\/") + 1);
}

std::wstring Wide(const char *text) { return std::wstring(text, text + strlen(text)); }

// Runs the command line to its end; the wall time in ms, or -1 when it could
// not be started or did not end with status 0.
double Run(const std::wstring &exe, const std::wstring &arguments) {
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const double start = Now();
    if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return -1;
    WaitForSingleObject(info.hProcess, 60000);
    const double ms = (Now() - start) * 1e3;
    DWORD status = 1;
    GetExitCodeProcess(info.hProcess, &status);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return status == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

long long FileSize(const std::wstring &path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The steps of the phase lines, in their order, with the median of each.
void PrintSteps(const char *title, const std::wstring &file) {
    FILE *in = _wfopen(file.c_str(), L"r");
    if (!in) {
        std::printf("  %s: no step-by-step runs\n", title);
        return;
    }
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> values;
    char line[2048];
    while (std::fgets(line, sizeof line, in)) {
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            const size_t equals = token.find('=');
            if (equals == std::string::npos) continue;
            const std::string name = token.substr(0, equals);
            if (!values.count(name)) order.push_back(name);
            values[name].push_back(std::atof(token.c_str() + equals + 1));
        }
    }
    std::fclose(in);
    std::printf("  %s, median ms of %zu runs:", title, values.empty() ? 0 : values.begin()->second.size());
    for (const std::string &name : order) std::printf(" %s %.1f", name.c_str(), Median(values[name]));
    std::printf("\n");
}

}  // namespace

int main(int argc, char **argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::wstring folder = Folder();
    const std::wstring demo = folder + Wide(PELLMARK_DEMO_RELATIVE);
    const std::wstring bare = folder + L"bare_window.exe";
    const std::wstring phases = folder + L"startup_phases.exe";
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring shot = std::wstring(temp) + L"pellmark-startup-bench.ppm";
    const std::wstring shot_arguments = L"--shot \"" + shot + L"\"";

    // One of each first: the files are in the cache and Wine's services run.
    if (Run(demo, shot_arguments) < 0 || Run(bare, L"") < 0) {
        std::printf("startup_bench: the demo or the bare window program failed\n");
        return 1;
    }
    if (FileSize(shot) != 1185615) {
        std::printf("startup_bench: the demo's screenshot has %lld bytes, not 1185615\n", FileSize(shot));
        return 1;
    }
    std::vector<double> demo_ms, bare_ms;
    for (int i = 0; i < pairs; ++i) {
        DeleteFileW(shot.c_str());
        const bool demo_first = i % 2 == 0;
        double d = 0, b = 0;
        if (demo_first) d = Run(demo, shot_arguments);
        b = Run(bare, L"");
        if (!demo_first) d = Run(demo, shot_arguments);
        if (d < 0 || b < 0 || FileSize(shot) != 1185615) {
            std::printf("startup_bench: run %d failed\n", i);
            return 1;
        }
        demo_ms.push_back(d);
        bare_ms.push_back(b);
    }
    DeleteFileW(shot.c_str());
    std::printf("startup_bench: %d interleaved pairs of whole-process runs\n", pairs);
    std::printf("  pellmark-demo --shot: median %.1f ms (fastest %.1f)\n", Median(demo_ms),
                *std::min_element(demo_ms.begin(), demo_ms.end()));
    std::printf("  bare window program:  median %.1f ms (fastest %.1f)\n", Median(bare_ms),
                *std::min_element(bare_ms.begin(), bare_ms.end()));
    std::vector<double> pair_ratios;
    for (size_t i = 0; i < demo_ms.size(); ++i) pair_ratios.push_back(demo_ms[i] / bare_ms[i]);
    std::printf("  ratio of the medians: %.3f (median of the pairs' ratios %.3f)\n",
                Median(demo_ms) / Median(bare_ms), Median(pair_ratios));

    const std::wstring demo_steps = std::wstring(temp) + L"pellmark-startup-demo-steps.txt";
    const std::wstring bare_steps = std::wstring(temp) + L"pellmark-startup-bare-steps.txt";
    DeleteFileW(demo_steps.c_str());
    DeleteFileW(bare_steps.c_str());
    for (int i = 0; i < 10; ++i) {
        Run(phases, L"--demo \"" + demo_steps + L"\"");
        Run(phases, L"--bare \"" + bare_steps + L"\"");
    }
    PrintSteps("demo's steps", demo_steps);
    PrintSteps("bare window's steps", bare_steps);
    DeleteFileW(demo_steps.c_str());
    DeleteFileW(bare_steps.c_str());
    return 0;
}

// Backend discovery: candidates are tried in table order, each against every
// PATH element from the left.
#include "widgets/backend.h"

#include <cstdlib>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

const BackendCandidate backend_candidates[backend_candidate_count] = {
    {"gstreamer", "gst-launch-1.0"},
    {"ffmpeg", "ffplay"},
    {"ffmpeg", "ffmpeg"},
};

namespace {

// Windows has no execute bit, and some C runtimes treat an execute-mode access
// check as an invalid parameter (which ends or hangs the process): there, an
// existing regular file is what can be run.
bool is_executable(const std::string &path) {
#ifdef _WIN32
    struct _stat64 info;
    if (_stat64(path.c_str(), &info) != 0) return false;
    return (info.st_mode & _S_IFMT) == _S_IFREG;
#else
    return access(path.c_str(), X_OK) == 0;
#endif
}

// Elements are separated by ':'; empty elements (leading, doubled, trailing
// colons or an empty PATH) are searched too.
bool search_path(const std::string &path_list, const char *executable, std::string *found) {
    size_t start = 0;
    for (;;) {
        size_t end = path_list.find(':', start);
        std::string element =
            path_list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = element + "/" + executable;
        if (is_executable(candidate)) {
            *found = candidate;
            return true;
        }
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool ends_with(const std::string &text, const std::string &suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

BackendInfo find_backend() {
    const char *path_list = std::getenv("PATH");
    if (!path_list) return BackendInfo{};
    for (const BackendCandidate &candidate : backend_candidates) {
        std::string found;
        if (search_path(path_list, candidate.executable, &found))
            return BackendInfo{candidate.name, found};
    }
    return BackendInfo{};
}

std::vector<std::string> backend_command(const std::string &name, const std::string &path,
                                         const std::string &media_path) {
    if (name == "gstreamer") return {path, "playbin", "uri=file://" + media_path};
    if (name == "ffmpeg" && path.size() > 5 && ends_with(path, "ffplay"))
        return {path, "-autoexit", media_path};
    return {};
}

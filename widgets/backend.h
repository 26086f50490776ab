// Finding an external playback program on PATH, and the command line that
// would play a clip with it. Nothing is ever started.
#pragma once

#include <string>
#include <vector>

struct BackendInfo {
    std::string name;  // the backend's name; empty when none was found
    std::string path;  // the full path that was found
};

struct BackendCandidate {
    const char *name;        // backend name
    const char *executable;  // file looked for in each PATH element
};

constexpr int backend_candidate_count = 3;
// Searched in this order; the table is the outer loop of the search.
extern const BackendCandidate backend_candidates[backend_candidate_count];

// The first candidate found in the ':'-separated elements of PATH; empty when
// PATH is unset or nothing matches.
BackendInfo find_backend();

// The argument vector (program path first) that would play media_path with
// the backend, or the empty list when the backend cannot play it.
std::vector<std::string> backend_command(const std::string &name, const std::string &path,
                                         const std::string &media_path);

#include "document/state_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// A directory of the user's own, made if missing; a link or another user's
// directory at that place is not taken.
bool ownDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

} // namespace

std::optional<std::string> stateDirectory() {
    std::string base;
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else if (home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.local";
        if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
        base += "/state";
    } else {
        return std::nullopt;
    }
    if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    const std::string dir = base + "/rovavororo";
    if (!ownDirectory(dir)) return std::nullopt;
    return dir;
}

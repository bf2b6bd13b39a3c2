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
    if (state != nullptr && state[0] == '/')
        base = state;
    else if (home != nullptr && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return std::nullopt;
    // Made with its parents, each one the user's alone (0700), as desktops make it.
    for (std::size_t slash = base.find('/', 1);; slash = base.find('/', slash + 1)) {
        const std::string part = base.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
        if (slash == std::string::npos) break;
    }
    const std::string dir = base + "/rovavororo";
    if (!ownDirectory(dir)) return std::nullopt;
    return dir;
}

// The documents folder is read from the user's user-dirs.dirs as the desktop
// keeps it ($XDG_CONFIG_HOME, else ~/.config), not by running a program.
#include "shell/desktop_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "document/project_format.h"
#include "document/state_directory.h"
#include "kit/file_replace.h"

namespace {

// Picks the project for a desktop start and leaves a note for the next one. The note, one absolute
// path on one line in the state directory, is the link between runs: rememberLastProject writes it
// and desktopProjectPath reads it back, so both must agree on its form. HOME and XDG_CONFIG_HOME
// count only when they hold an absolute path.
std::string home() {
    const char* h = std::getenv("HOME");
    return h != nullptr && h[0] == '/' ? h : "/";
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string documentsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs =
        (config != nullptr && config[0] == '/' ? std::string(config) : home() + "/.config") +
        "/user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        // The size test demands a closing quote besides the opening one; without it a line ending
        // right after the key would make the length below wrap round.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string dir = line.substr(key.size(), line.size() - key.size() - 1);
        if (dir.rfind("$HOME", 0) == 0) dir = home() + dir.substr(5);
        // An unusable entry does not end the search; a later line may still serve.
        if (!dir.empty() && dir[0] == '/' && isDirectory(dir)) return dir;
    }
    return home();
}

std::optional<std::string> lastProjectFile() {
    const std::optional<std::string> dir = stateDirectory();
    if (!dir) return std::nullopt;
    return *dir + "/last-project";
}

// lstat does not follow links, so a dangling link also counts as existing and its name is not
// given to a new project.
bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

std::string desktopProjectPath(const char* given) {
    if (given != nullptr && given[0] != '\0') return given;
    if (const std::optional<std::string> last = lastProjectFile()) {
        std::ifstream in(*last);
        std::string path;
        if (std::getline(in, path) && !path.empty() && path[0] == '/' && exists(path)) return path;
    }
    const std::string folder = documentsFolder();
    // Tries "Untitled", then "Untitled 2", "Untitled 3" and so on.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? "Untitled" : "Untitled " + std::to_string(n);
        const std::string path = folder + "/" + name + projectExtension;
        // Nor a lock or history of that name: a name that exists nowhere yet.
        if (!exists(path)) return path;
    }
}

void rememberLastProject(const std::string& path) {
    const std::optional<std::string> file = lastProjectFile();
    if (!file) return;
    std::error_code error;
    // Made absolute because the next start may have another current directory.
    const std::string full = std::filesystem::absolute(path, error).lexically_normal().string();
    if (error) return;
    const std::string line = full + "\n";
    replaceFile(file->c_str(), line.data(), line.size());
}

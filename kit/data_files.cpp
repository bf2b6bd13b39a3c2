// The data file lookup: the current directory, then the data directories the
// entry set. The executable's place comes from /proc/self/exe, so a prefix that
// was moved as a whole still finds its share directory.
#include "kit/data_files.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "kit/kit.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> dataDirectories;

bool regularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

void kitSetDataDirectories(std::vector<std::string> directories) {
    dataDirectories = std::move(directories);
}

std::string kitDataPath(const char* name) {
    if (name == nullptr) return "";
    // Looked up as the readers look: by DOS name in the current directory.
    if (kitFindFiles(name, nullptr, 0) > 0) return name;
    for (const std::string& dir : dataDirectories) {
        const fs::path candidate = fs::path(dir) / name;
        if (regularFile(candidate)) return candidate.string();
    }
    return name; // not anywhere: the readers report the name as it was asked for
}

std::vector<std::string> kitProgramDataDirectories(const char* installed, const char* buildDir,
                                                   const char* buildData) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return out;
    const fs::path exeDir = exe.parent_path();
    if (installed != nullptr) out.push_back((exeDir / installed).lexically_normal().string());
    if (buildDir != nullptr && buildData != nullptr && fs::equivalent(exeDir, buildDir, ec))
        out.emplace_back(buildData);
    return out;
}

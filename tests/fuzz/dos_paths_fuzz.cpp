// DOS paths and 8.3 aliases over a directory of any host names. The input is
// lines: the first a DOS path, the others host names to create (parts
// separated by "/"; a trailing "/" makes a directory). Every listed name must be a valid,
// unique 8.3 name that finds its own entry again; no visible host name may go missing.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kit/dos_names.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t maxNames = 64;

// A path that stays inside the directory: no other root, no climb above it.
bool staysInside(const std::string& path) {
    std::string p = path;
    if (p.size() >= 2 && p[1] == ':') p.erase(0, 2);
    if (!p.empty() && (p[0] == '\\' || p[0] == '/')) return false;
    int depth = 0;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find_first_of("\\/", start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        if (depth < 0) return false;
        start = end + 1;
    }
    return true;
}

// A host name below the directory: parts separated by "/", none empty, "."
// or "..", and no NUL.
bool inside(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::vector<FileEntry> find(const std::string& pattern) {
    const int16 n = kitFindFiles(pattern.c_str(), nullptr, 0);
    fuzzCheck(n >= 0, "a count is never negative");
    std::vector<FileEntry> entries(static_cast<size_t>(n));
    if (n > 0) fuzzCheck(kitFindFiles(pattern.c_str(), entries.data(), n) == n, "same count twice");
    return entries;
}

void checkNames(const std::vector<FileEntry>& entries) {
    std::set<std::string> seen;
    for (const FileEntry& e : entries) {
        fuzzCheck(std::memchr(e.fileName, 0, sizeof e.fileName) != nullptr, "name terminated");
        const std::string n = e.fileName;
        fuzzCheck(n == "." || n == ".." || (validShortName(n) && upperDos(n) == n),
                  "a listed name is 8.3 in capitals");
        fuzzCheck(seen.insert(n).second, "a name is listed once");
    }
}

} // namespace

int fuzzDosPaths(const uint8_t* data, size_t size) {
    static const fs::path root = fs::path(fuzzScratchDirectory()) / "paths";
    FuzzBytes in(data, size);
    const std::string path = in.until('\n', 200);
    if (path.find('\0') != std::string::npos || !staysInside(path)) return 0;

    std::error_code ignored;
    InDirectory scratch(fuzzScratchDirectory());
    fs::remove_all(root, ignored);
    fs::create_directory(root);
    std::set<std::string> visible; // names directly in the directory that a listing shows
    for (size_t i = 0; i < maxNames && !in.empty(); ++i) {
        std::string name = in.until('\n', 255);
        const bool directory = !name.empty() && name.back() == '/';
        if (directory) name.pop_back();
        if (!inside(name)) continue;
        const fs::path host = root / name;
        fs::create_directories(host.parent_path(), ignored);
        if (fs::exists(fs::symlink_status(host, ignored))) continue;
        if (directory) {
            if (!fs::create_directory(host, ignored)) continue;
        } else {
            const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) continue;
            const bool written = write(fd, name.data(), name.size()) == ssize_t(name.size());
            close(fd);
            if (!written) continue;
        }
    }
    for (const fs::directory_entry& e : fs::directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        if (name[0] != '.') visible.insert(name);
    }
    InDirectory inside(root.string());

    // The whole directory: every visible host name under a name of its own.
    const std::vector<FileEntry> all = find("*.*");
    checkNames(all);
    fuzzCheck(all.size() == visible.size() + 2, "every visible host name is listed");

    // The path: what it lists, each listed name found again by itself.
    const std::vector<FileEntry> found = find(path);
    checkNames(found);
    // Its directory part: up to the last separator, else the drive alone.
    const size_t cut = path.find_last_of("\\/");
    const bool drive = path.size() >= 2 && path[1] == ':';
    const std::string dir = cut != std::string::npos ? path.substr(0, cut + 1)
                            : drive                  ? path.substr(0, 2)
                                                     : "";
    for (const FileEntry& e : found) {
        const std::string again = dir + e.fileName;
        FileEntry one;
        fuzzCheck(kitFindFiles(again.c_str(), &one, 1) == 1, "a listed name finds one entry");
        fuzzCheck(std::strcmp(one.fileName, e.fileName) == 0 &&
                      one.fileAttributes == e.fileAttributes && one.fileSize == e.fileSize,
                  "a listed name finds its own entry");
        if ((e.fileAttributes & 0x10) != 0) continue;
        std::vector<char> buffer(e.fileSize + 1);
        fuzzCheck(kitLoadFile(again.c_str(), buffer.data(), static_cast<int32>(buffer.size())) ==
                      static_cast<int32>(e.fileSize),
                  "a listed file reads whole");
    }
    char text[80];
    kitLoadFile(path.c_str(), text, sizeof text);

    // The current directory resolves back to the same listing.
    char cwd[1024];
    fuzzCheck(dosGetCwd(cwd, sizeof cwd) == 0, "the current directory has a DOS name");
    fuzzCheck(find(std::string(cwd) + "\\*.*").size() == all.size(),
              "the current directory's DOS name lists it");
    return 0;
}

// Directory listings, whole-file reads and the current directory in DOS
// notation over the host file system. Drive C: is the host's root; names are
// shown in capitals in 8.3 form, and host names that do not fit 8.3 get a
// short alias (LONGNA~1.TXT) that resolves back to them.
//
// Sections: [listings] host directories with their DOS names, [paths]
// resolving DOS paths, [entries] FileEntry records, then the three services.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "kit/dos_names.h"
#include "kit/dos_services.h"
#include "kit/kit.h"

namespace {

// ---------------------------------------------------------------- [listings]

// Every name of a host directory except "." and "..", with its DOS name, in
// host-name order.
struct Listing {
    bool readable = false; // the directory could be opened
    std::vector<HostEntry> entries;
};

// One call of a service reads and aliases each directory once, however many
// parts of its path pass through it.
class Listings {
  public:
    const Listing& of(const std::string& hostDir) {
        auto found = byDir_.find(hostDir);
        if (found == byDir_.end()) found = byDir_.emplace(hostDir, read(hostDir)).first;
        return found->second;
    }

  private:
    static Listing read(const std::string& hostDir) {
        Listing listing;
        DIR* dir = opendir(hostDir.c_str());
        if (dir == nullptr) return listing;
        listing.readable = true;
        std::vector<HostEntry>& entries = listing.entries;
        while (const dirent* d = readdir(dir)) {
            if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
            entries.push_back({d->d_name, ""});
        }
        closedir(dir);
        std::sort(entries.begin(), entries.end(),
                  [](const HostEntry& a, const HostEntry& b) { return a.hostName < b.hostName; });
        assignDosNames(entries);
        std::erase_if(entries, [](const HostEntry& e) { return e.dosName.empty(); });
        return listing;
    }

    std::map<std::string, Listing> byDir_;
};

// ---------------------------------------------------------------- [paths]

using HostPath = std::vector<std::string>; // components below the host root

std::string hostString(const HostPath& path) {
    if (path.empty()) return "/";
    std::string s;
    for (const std::string& c : path)
        s += "/" + c;
    return s;
}

std::string joinHost(const HostPath& dir, const std::string& name) {
    const std::string d = hostString(dir);
    return d == "/" ? "/" + name : d + "/" + name;
}

bool isDirectory(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

HostPath splitHost(const std::string& s) {
    HostPath out;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos) end = s.size();
        if (end > start) out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool hostCwd(HostPath& out) {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return false;
        buffer.resize(buffer.size() * 2);
    }
    out = splitHost(buffer.data());
    return true;
}

bool hasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// The host name of a DOS name in a directory: the DOS name (8.3 or alias)
// without regard to case, else the host's own spelling.
const HostEntry* findEntry(const Listing& listing, const std::string& dosName) {
    const std::string wanted = upperDos(dosName);
    for (const HostEntry& e : listing.entries)
        if (e.dosName == wanted) return &e;
    for (const HostEntry& e : listing.entries)
        if (e.hostName == dosName) return &e;
    return nullptr;
}

// Splits a DOS path into the host directory it names and its last part (a
// name or a pattern). Fails for another drive or a directory that is not there.
bool resolveDosPath(Listings& listings, const char* path, HostPath& dir, std::string& last) {
    if (path == nullptr) return false;
    std::string p = path;
    if (p.size() >= 2 && p[1] == ':') {
        if (upperDos(p[0]) != 'C') return false; // the one drive
        p.erase(0, 2);
    }
    const bool absolute = !p.empty() && (p[0] == '\\' || p[0] == '/');
    if (absolute) {
        dir.clear();
    } else if (!hostCwd(dir)) {
        return false;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find_first_of("\\/", start);
        if (end == std::string::npos) end = p.size();
        parts.push_back(p.substr(start, end - start));
        start = end + 1;
    }
    last = parts.back();
    parts.pop_back();
    for (const std::string& part : parts) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!dir.empty()) dir.pop_back(); // the root's parent is the root
            continue;
        }
        if (hasWildcard(part)) return false;
        const HostEntry* e = findEntry(listings.of(hostString(dir)), part);
        if (e == nullptr || !isDirectory(joinHost(dir, e->hostName))) return false;
        dir.push_back(e->hostName);
    }
    return true;
}

// ---------------------------------------------------------------- [entries]

// A name as the 11 characters of a DOS directory search: 8 for the name and 3
// for the extension, blank-padded; '*' fills the rest of its field with '?'.
std::array<char, 11> searchForm(const std::string& name) {
    std::array<char, 11> out;
    out.fill(' ');
    std::string base = name, ext;
    if (name != "." && name != "..") {
        const size_t dot = name.find('.');
        if (dot != std::string::npos) {
            base = name.substr(0, dot);
            ext = name.substr(dot + 1);
        }
    }
    auto fill = [&out](const std::string& part, size_t from, size_t width) {
        for (size_t i = 0; i < part.size() && i < width; ++i) {
            if (part[i] == '*') {
                for (size_t k = i; k < width; ++k)
                    out[from + k] = '?';
                return;
            }
            out[from + i] = upperDos(part[i]);
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

bool matches(const std::array<char, 11>& pattern, const std::string& dosName) {
    const std::array<char, 11> name = searchForm(dosName);
    for (size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

void packDosTime(time_t when, FileEntry& e) {
    std::tm t{};
    if (localtime_r(&when, &t) == nullptr) return;
    int year = t.tm_year + 1900;
    if (year < 1980) { // before DOS dates begin: its first day
        e.fileDate = (1 << 5) | 1;
        e.fileTime = 0;
        return;
    }
    year = std::min(year, 2107);
    e.fileDate = static_cast<uint16>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    e.fileTime = static_cast<uint16>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

// Fills e from the host; false for what DOS would not list (dangling links,
// devices, pipes, sockets).
bool describe(const std::string& hostPath, const std::string& dosName, FileEntry& e) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return false;
    e = FileEntry{};
    packDosTime(st.st_mtime, e);
    if (S_ISDIR(st.st_mode)) {
        e.fileAttributes = 0x10;
    } else {
        e.fileSize = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32>(st.st_size);
        if ((st.st_mode & S_IWUSR) == 0) e.fileAttributes = 0x01; // read-only
    }
    std::snprintf(e.fileName, sizeof e.fileName, "%s", dosName.c_str());
    return true;
}

} // namespace

int16 kitFindFiles(const char* pattern, FileEntry* entries, int16 max) {
    Listings listings;
    HostPath dir;
    std::string last;
    if (!resolveDosPath(listings, pattern, dir, last) || last.empty()) return 0;
    const std::array<char, 11> wanted = searchForm(last);
    const std::string hostDir = hostString(dir);

    int32 count = 0;
    auto add = [&](const std::string& hostPath, const std::string& dosName) {
        if (count >= 32767 || !matches(wanted, dosName)) return;
        FileEntry e;
        if (!describe(hostPath, dosName, e)) return;
        if (entries != nullptr && count < max) entries[count] = e;
        ++count;
    };
    // A directory we may not read has no entries at all, not even "." and "..".
    const Listing& listing = listings.of(hostDir);
    if (!listing.readable) return 0;
    // As in DOS, the root directory has no "." and ".." entries.
    if (!dir.empty()) {
        add(hostDir, ".");
        HostPath parent = dir;
        parent.pop_back();
        add(hostString(parent), "..");
    }
    for (const HostEntry& e : listing.entries) {
        if (e.hostName[0] == '.') continue; // hidden, as DOS keeps hidden files out of a search
        add(joinHost(dir, e.hostName), e.dosName);
    }
    return static_cast<int16>(count);
}

std::string kitHostPath(const char* path) {
    Listings listings;
    HostPath dir;
    std::string last;
    if (!resolveDosPath(listings, path, dir, last) || last.empty() || last == "." || last == ".." ||
        hasWildcard(last))
        return {};
    const HostEntry* e = findEntry(listings.of(hostString(dir)), last);
    return e == nullptr ? std::string() : joinHost(dir, e->hostName);
}

int32 kitLoadFile(const char* path, char* buffer, int32 max) {
    if (buffer == nullptr || max <= 0) return -1;
    const std::string hostPath = kitHostPath(path);
    if (hostPath.empty()) return -1;
    // Only plain files: opening a pipe or a device could block or never end.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    int32 total = 0;
    while (total < max) {
        const ssize_t n = read(fd, buffer + total, static_cast<size_t>(max - total));
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            return -1;
        }
        if (n == 0) break;
        total += static_cast<int32>(n);
    }
    close(fd);
    return total;
}

int16 dosGetCwd(char* buffer, int16 size) {
    if (buffer == nullptr || size <= 0) return -1;
    buffer[0] = '\0';
    HostPath cwd;
    if (!hostCwd(cwd)) return -1;
    std::string text = "C:\\";
    Listings listings;
    HostPath walked;
    for (size_t i = 0; i < cwd.size(); ++i) {
        std::string dosName;
        for (const HostEntry& e : listings.of(hostString(walked)).entries)
            if (e.hostName == cwd[i]) dosName = e.dosName;
        if (dosName.empty()) { // a parent we may not read: name the part as best we can
            std::vector<HostEntry> alone = {{cwd[i], ""}};
            assignDosNames(alone);
            dosName = alone[0].dosName;
        }
        if (i > 0) text += "\\";
        text += dosName;
        walked.push_back(cwd[i]);
    }
    if (text.size() + 1 > static_cast<size_t>(size)) return -1; // as getcwd refuses a short buffer
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

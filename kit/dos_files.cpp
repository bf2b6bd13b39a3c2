// Directory listings, whole-file reads and the current directory in DOS
// notation over the host file system. Drive C: is the host's root; names are
// shown in capitals in 8.3 form, and host names that do not fit 8.3 get a
// short alias (LONGNA~1.TXT) that resolves back to them.
//
// Sections: [names] 8.3 names and aliases, [paths] resolving DOS paths,
// [entries] FileEntry records, then the three services.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unordered_set>
#include <vector>

#include "kit/dos_services.h"
#include "kit/kit.h"

namespace {

// ---------------------------------------------------------------- [names]

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string toUpper(std::string s) {
    for (char& c : s)
        c = upper(c);
    return s;
}

// Characters DOS accepts in a file name besides letters and digits.
bool dosNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || u <= 0x20) return false;
    if (std::isalnum(u)) return true;
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool validShortName(const std::string& name) {
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false; // "NAME." is not a DOS name
    for (char c : base)
        if (!dosNameChar(c)) return false;
    for (char c : ext)
        if (!dosNameChar(c)) return false;
    return true;
}

// The characters of a host name part that DOS can hold: capitals, blanks and
// dots dropped, anything else as '_' (a multi-byte character as one '_').
std::string cleanPart(const std::string& part, size_t limit) {
    std::string out;
    for (char c : part) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (out.size() >= limit) break;
        if (c == ' ' || c == '.') continue;
        if (u >= 0x80 && u < 0xC0) continue; // continuation byte of a UTF-8 character
        out += dosNameChar(c) ? upper(c) : '_';
    }
    return out;
}

struct HostEntry {
    std::string hostName;
    std::string dosName;
};

// Aliases are handed out in host-name order, so they stay the same while the
// directory does not change.
void assignDosNames(std::vector<HostEntry>& entries) {
    std::unordered_set<std::string> taken;
    auto isTaken = [&](const std::string& n) { return taken.count(n) != 0; };
    for (HostEntry& e : entries) {
        if (!validShortName(e.hostName)) continue;
        const std::string name = toUpper(e.hostName);
        if (isTaken(name)) continue; // a second spelling of the same capitals
        e.dosName = name;
        taken.insert(name);
    }
    for (HostEntry& e : entries) {
        if (!e.dosName.empty()) continue;
        std::string stem = e.hostName;
        while (!stem.empty() && stem.front() == '.')
            stem.erase(0, 1);
        const size_t dot = stem.rfind('.');
        std::string base = cleanPart(stem.substr(0, dot), 8);
        const std::string ext = dot == std::string::npos ? "" : cleanPart(stem.substr(dot + 1), 3);
        if (base.empty()) base = "_";
        for (int n = 1;; ++n) {
            const std::string tail = "~" + std::to_string(n);
            std::string name = base.substr(0, 8 - tail.size()) + tail;
            if (!ext.empty()) name += "." + ext;
            if (!isTaken(name)) {
                e.dosName = name;
                taken.insert(name);
                break;
            }
        }
    }
}

// Every name of a host directory except "." and "..", with its DOS name.
// An unreadable directory lists nothing.
std::vector<HostEntry> listHostDirectory(const std::string& hostDir) {
    std::vector<HostEntry> entries;
    DIR* dir = opendir(hostDir.c_str());
    if (dir == nullptr) return entries;
    while (const dirent* d = readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
        entries.push_back({d->d_name, ""});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const HostEntry& a, const HostEntry& b) { return a.hostName < b.hostName; });
    assignDosNames(entries);
    return entries;
}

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
const HostEntry* findEntry(const std::vector<HostEntry>& entries, const std::string& dosName) {
    const std::string wanted = toUpper(dosName);
    for (const HostEntry& e : entries)
        if (e.dosName == wanted) return &e;
    for (const HostEntry& e : entries)
        if (e.hostName == dosName) return &e;
    return nullptr;
}

// Splits a DOS path into the host directory it names and its last part (a
// name or a pattern). Fails for another drive or a directory that is not there.
bool resolveDosPath(const char* path, HostPath& dir, std::string& last) {
    if (path == nullptr) return false;
    std::string p = path;
    if (p.size() >= 2 && p[1] == ':') {
        if (upper(p[0]) != 'C') return false; // the one drive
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
        const std::vector<HostEntry> entries = listHostDirectory(hostString(dir));
        const HostEntry* e = findEntry(entries, part);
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
            out[from + i] = upper(part[i]);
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
    HostPath dir;
    std::string last;
    if (!resolveDosPath(pattern, dir, last) || last.empty()) return 0;
    const std::array<char, 11> wanted = searchForm(last);
    const std::string hostDir = hostString(dir);
    // A directory we may not read has nothing to list, not even "." and "..".
    if (DIR* probe = opendir(hostDir.c_str()))
        closedir(probe);
    else
        return 0;

    int32 count = 0;
    auto add = [&](const std::string& hostPath, const std::string& dosName) {
        if (count >= 32767 || !matches(wanted, dosName)) return;
        FileEntry e;
        if (!describe(hostPath, dosName, e)) return;
        if (entries != nullptr && count < max) entries[count] = e;
        ++count;
    };
    // As in DOS, the root directory has no "." and ".." entries.
    if (!dir.empty()) {
        add(hostDir, ".");
        HostPath parent = dir;
        parent.pop_back();
        add(hostString(parent), "..");
    }
    for (const HostEntry& e : listHostDirectory(hostDir)) {
        if (e.hostName[0] == '.') continue; // hidden, as DOS keeps hidden files out of a search
        add(joinHost(dir, e.hostName), e.dosName);
    }
    return static_cast<int16>(count);
}

int32 kitLoadFile(const char* path, char* buffer, int32 max) {
    if (buffer == nullptr || max <= 0) return -1;
    HostPath dir;
    std::string last;
    if (!resolveDosPath(path, dir, last) || last.empty() || last == "." || last == ".." ||
        hasWildcard(last))
        return -1;
    const HostEntry* e = nullptr;
    const std::vector<HostEntry> listing = listHostDirectory(hostString(dir));
    e = findEntry(listing, last);
    if (e == nullptr) return -1;
    const std::string hostPath = joinHost(dir, e->hostName);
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
    HostPath walked;
    for (size_t i = 0; i < cwd.size(); ++i) {
        const std::vector<HostEntry> entries = listHostDirectory(hostString(walked));
        std::string dosName;
        for (const HostEntry& e : entries)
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

// Host directory listings for the host's own names; see host_files.h.
#include "kit/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

// Reads host directories straight from POSIX calls, holding nothing between calls. A listing
// filters entries by name, then type, then the caller's keep, and failures show only as an empty
// or shortened list.
std::vector<HostFile> listHostDirectory(const std::string& dir, std::size_t most,
                                        const std::function<bool(const HostFile&)>& keep) {
    std::vector<HostFile> out;
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return out;
    DIR* d = fdopendir(dirFd);
    if (d == nullptr) {
        // The stream owns dirFd only once fdopendir succeeds, so this path closes it by hand;
        // later closedir does.
        close(dirFd);
        return out;
    }
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue; // hidden, and "." and ".."
        // What a link leads to; dangling links, devices, pipes and sockets
        // are not listed.
        struct stat st;
        if (fstatat(dirFd, e->d_name, &st, 0) != 0) continue;
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
        HostFile file{e->d_name, S_ISDIR(st.st_mode)};
        if (!keep(file)) continue;
        out.push_back(std::move(file));
        // Tested after the push, so most = 2 stops at the third kept entry; rejected ones don't
        // count.
        if (out.size() > most) break;
    }
    closedir(d);
    return out;
}

std::string hostWorkingDirectory() {
    std::string buffer(4096, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only a too-small buffer is retried, doubling from 4096 up to 2 MiB.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    if (buffer.empty() || buffer.back() != '/') buffer += '/';
    return buffer;
}

bool isHostDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

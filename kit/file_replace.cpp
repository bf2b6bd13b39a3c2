// Whole-file replacement through a temporary file and a rename; see
// file_replace.h.
#include "kit/file_replace.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A reader that keeps a pipe full this long has stopped reading.
constexpr int stalledWriteMillis = 5000;

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) { // a non-blocking pipe or device that is full
            pollfd p = {fd, POLLOUT, 0};
            if (poll(&p, 1, stalledWriteMillis) <= 0 || !(p.revents & POLLOUT)) return false;
            continue;
        }
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Nothing to keep: a device or a pipe takes the bytes as they come. The open
// never waits: a FIFO that nobody reads cannot be created.
FileReplace writeInPlace(const char* path, const char* bytes, size_t size) {
    const int fd =
        open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return FileReplace::cannotCreate;
    bool ok = writeAll(fd, bytes, size);
    ok = close(fd) == 0 && ok;
    return ok ? FileReplace::replaced : FileReplace::cannotWrite;
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileReplace replaceFile(const char* path, const char* bytes, size_t size) {
    std::string target = path;
    struct stat st;
    bool exists = lstat(path, &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        char* real = realpath(path, nullptr);
        if (real == nullptr) return writeInPlace(path, bytes, size); // a dangling link
        target = real;
        std::free(real);
        exists = stat(target.c_str(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) return writeInPlace(target.c_str(), bytes, size);
    // A file the user may not write stays as it is, although its directory
    // would let a new one be renamed over it.
    if (exists && access(target.c_str(), W_OK) != 0) return FileReplace::cannotCreate;

    // Beside the file, so the rename stays on one file system; hidden, so a
    // listing does not show it while it is written.
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = dir + "." + base + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return FileReplace::cannotCreate;
    fchmod(fd, exists ? (st.st_mode & 07777) : newFileMode());

    bool ok = writeAll(fd, bytes, size);
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return FileReplace::cannotWrite;
    }
    // The rename itself reaches the disk with its directory.
    const int dirFd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return FileReplace::replaced;
}

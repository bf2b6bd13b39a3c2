// Whole-file replacement through a temporary file and a rename; see
// file_replace.h.
//   - non-regular targets: written in place, opened without waiting
//   - the temporary: unnamed (O_TMPFILE) where the file system has it, else
//     named; locked while in use, so leftovers of a killed write can be told
//     from another run's work in progress and removed
//   - replaceFile: follows a link, picks the way, renames into place
#include "kit/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// A reader that keeps a pipe full this long has stopped reading.
constexpr int stalledWriteMillis = 5000;
constexpr size_t suffixLength = 6; // as mkstemp's XXXXXX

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

bool isSuffixChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// ".NAME." and six letters or digits: the temporaries of NAME and nothing else.
bool isTemporaryOf(const char* entry, const std::string& prefix) {
    if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return false;
    const char* suffix = entry + prefix.size();
    if (std::strlen(suffix) != suffixLength) return false;
    for (size_t i = 0; i < suffixLength; ++i)
        if (!isSuffixChar(suffix[i])) return false;
    return true;
}

// Temporaries of earlier writes that were killed: this user's plain files of
// our pattern in that directory that no running write holds locked.
void removeLeftovers(const std::string& dir, const std::string& prefix) {
    const int dirFd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* d = fdopendir(dirFd);
    if (d == nullptr) {
        close(dirFd);
        return;
    }
    while (const dirent* e = readdir(d)) {
        if (!isTemporaryOf(e->d_name, prefix)) continue;
        const int fd =
            openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, e->d_name, 0);
        close(fd);
    }
    closedir(d);
}

// A fresh name of our pattern; whether it is taken is the caller's to check.
std::string temporaryName(const std::string& prefix) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned counter = 0;
    unsigned char random[suffixLength] = {};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's random bytes, still different for each call.
        unsigned value = static_cast<unsigned>(getpid()) * 2654435761u + ++counter * 40503u +
                         static_cast<unsigned>(std::time(nullptr));
        for (unsigned char& r : random) {
            r = static_cast<unsigned char>(value);
            value = value * 1103515245u + 12345u;
        }
    }
    std::string name = prefix;
    for (unsigned char r : random)
        name += letters[r % (sizeof letters - 1)];
    return name;
}

// The written temporary: an open descriptor, locked, and its name once it
// has one.
struct Temporary {
    int fd = -1;
    std::string name; // empty while unnamed
};

// Unnamed, so a write killed before the rename leaves nothing behind; where
// the file system cannot make one, named as before.
Temporary makeTemporary(const std::string& dir, const std::string& prefix, mode_t mode) {
    Temporary t;
    t.fd = open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (t.fd < 0) {
        t.name = dir + prefix + "XXXXXX";
        t.fd = mkstemp(t.name.data());
        if (t.fd < 0) return t;
    }
    flock(t.fd, LOCK_EX | LOCK_NB); // a fresh file: nobody else can hold it
    return t;
}

// Gives the unnamed temporary a name beside the target, for the rename.
bool nameTemporary(Temporary& t, const std::string& dir, const std::string& prefix) {
    const std::string viaProc = "/proc/self/fd/" + std::to_string(t.fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = dir + temporaryName(prefix);
        if (linkat(t.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ||
            (errno != EEXIST &&
             linkat(AT_FDCWD, viaProc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)) {
            t.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

ReplaceWitness witness = nullptr;

} // namespace

void setReplaceWitness(ReplaceWitness w) {
    witness = w;
}

FileReplace replaceFile(const char* path, const char* bytes, size_t size) {
    if (witness != nullptr) witness(path, bytes, size);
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
    const std::string prefix = "." + base + ".";
    removeLeftovers(dir, prefix);
    const mode_t mode = exists ? (st.st_mode & 07777) : newFileMode();
    Temporary temporary = makeTemporary(dir, prefix, mode);
    if (temporary.fd < 0) return FileReplace::cannotCreate;
    fchmod(temporary.fd, mode);

    bool ok = writeAll(temporary.fd, bytes, size);
    ok = ok && fsync(temporary.fd) == 0;
    ok = ok && (!temporary.name.empty() || nameTemporary(temporary, dir, prefix));
    ok = ok && std::rename(temporary.name.c_str(), target.c_str()) == 0;
    if (!ok && !temporary.name.empty()) unlink(temporary.name.c_str());
    // Closed only now, as the lock marks the named temporary as in use until
    // it is renamed or removed; after the fsync the close has nothing left to
    // report about the bytes.
    close(temporary.fd);
    if (!ok) return FileReplace::cannotWrite;
    // The rename itself reaches the disk with its directory.
    const int dirFd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return FileReplace::replaced;
}

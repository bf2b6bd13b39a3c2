// Whole-file replacement through a temporary file and a rename; see
// file_replace.h.
//   - non-regular targets: written in place, opened without waiting
//   - [temporaries] their name, their lock, and which ones the clean-up of
//     killed writes may remove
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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

namespace {

// A reader that keeps a pipe full this long has stopped reading.
constexpr int stalledWriteMillis = 5000;

ReplaceTestHooks testHooks;

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) { // a non-blocking pipe or device that is full
            pollfd p = {fd, POLLOUT, 0};
            // A signal ends a wait early, whatever its handler's flags: wait on.
            int ready;
            while ((ready = poll(&p, 1, stalledWriteMillis)) < 0 && errno == EINTR) {
            }
            if (ready <= 0 || !(p.revents & POLLOUT)) return false;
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
FileReplaceReport writeInPlace(const char* path, const char* bytes, size_t size) {
    const int fd =
        open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return {FileReplace::cannotCreate, errno};
    bool ok = writeAll(fd, bytes, size);
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) ok = false, error = errno;
    return {ok ? FileReplace::replaced : FileReplace::cannotWrite, error};
}

// The process's umask, read where reading it changes nothing: setting it to
// learn it would, for that moment, give the files other threads make no mask.
mode_t newFileMode() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return 0666 & ~static_cast<mode_t>(mask);
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// ---------------------------------------------------------------- [temporaries]
//
// The name: ".rovavororo-", 16 letters or digits, ".tmp", in the directory of
// the file replaced. Nobody names a file of theirs like that, and with 62^16
// names two writes never pick the same one by chance.
//
// The lock: a write holds an exclusive flock on its temporary until it is
// renamed into place or removed. An unnamed temporary is locked before it is
// given its name, so nobody ever sees it unlocked. A named one is locked at
// once after it is created; for that moment it is unlocked, so
//   - the clean-up leaves any file of ours changed less than settleSeconds
//     before the new temporary was made (both times by the file system's own
//     clock), far longer than the two calls apart, and
//   - a write that is held up longer all the same and finds, as it takes the
//     lock, its temporary held or gone, leaves that name to the clean-up
//     that took it and makes another.
// So the clean-up removes only a file of our name, this user's, regular, not
// locked, and unchanged for longer than a write takes to lock its own: what
// a write that was killed left. The clean-up takes the lock itself before it
// removes a file, so where the file system refuses locks altogether it
// removes nothing, and a write there goes on without a lock of its own.

constexpr size_t randomLength = 16;
constexpr char temporaryPrefix[] = ".rovavororo-";
constexpr char temporarySuffix[] = ".tmp";
constexpr time_t settleSeconds = 60;
constexpr int nameTries = 16;

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isOurTemporary(const char* entry) {
    constexpr size_t prefixLength = sizeof temporaryPrefix - 1;
    constexpr size_t suffixLength = sizeof temporarySuffix - 1;
    if (std::strlen(entry) != prefixLength + randomLength + suffixLength) return false;
    if (std::strncmp(entry, temporaryPrefix, prefixLength) != 0) return false;
    for (size_t i = 0; i < randomLength; ++i)
        if (!isNameChar(entry[prefixLength + i])) return false;
    return std::strcmp(entry + prefixLength + randomLength, temporarySuffix) == 0;
}

// When the file open on fd last changed, by the file system's clock, or the
// latest time there is when that cannot be read (never old enough). Read with
// statx, the time as the file system keeps it, which the stat family may be
// made to report otherwise (a faked clock for tests does).
time_t changedAt(int fd) {
    struct statx x;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_MTIME, &x) != 0 || !(x.stx_mask & STATX_MTIME))
        return std::numeric_limits<time_t>::max();
    return static_cast<time_t>(x.stx_mtime.tv_sec);
}

// Temporaries of earlier writes that were killed, by the rule above; `now`
// is the new temporary's time.
void removeLeftovers(const std::string& dir, time_t now) {
    const int dirFd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* d = fdopendir(dirFd);
    if (d == nullptr) {
        close(dirFd);
        return;
    }
    while (const dirent* e = readdir(d)) {
        if (!isOurTemporary(e->d_name)) continue;
        // Not following a link, and never waiting on a FIFO's writer.
        const int fd =
            openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            now - changedAt(fd) >= settleSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, e->d_name, 0);
        close(fd);
    }
    closedir(d);
}

// A fresh name of ours in dir; whether it is taken is the caller's to check.
std::string temporaryName(const std::string& dir) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint64_t counter = 0;
    unsigned char random[randomLength] = {};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's random bytes, still different for each call
        // and each process.
        timespec t = {};
        clock_gettime(CLOCK_REALTIME, &t);
        uint64_t value = static_cast<uint64_t>(getpid()) << 32 ^ ++counter << 20 ^
                         static_cast<uint64_t>(t.tv_sec) * 1000000007u ^
                         static_cast<uint64_t>(t.tv_nsec);
        for (unsigned char& r : random) {
            value = value * 6364136223846793005u + 1442695040888963407u;
            r = static_cast<unsigned char>(value >> 56);
        }
    }
    std::string name = dir + temporaryPrefix;
    for (unsigned char r : random)
        name += letters[r % (sizeof letters - 1)];
    return name + temporarySuffix;
}

// The written temporary: an open descriptor, locked, and its name once it
// has one; fd -1 when none could be made.
struct Temporary {
    int fd = -1;
    std::string name; // empty while unnamed
};

// The name still leads to the file open on fd.
bool stillNamed(int fd, const std::string& name) {
    struct stat open, named;
    return fstat(fd, &open) == 0 && lstat(name.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Created and locked under a fresh name, by the rule above.
Temporary makeNamedTemporary(const std::string& dir) {
    Temporary t;
    for (int attempt = 0; attempt < nameTries; ++attempt) {
        const std::string name = temporaryName(dir);
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return t;
        if (testHooks.afterCreate != nullptr) testHooks.afterCreate(name.c_str());
        const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!held && stillNamed(fd, name)) {
            t.fd = fd;
            t.name = name;
            return t;
        }
        close(fd); // held or gone: a clean-up took it, and removes it
    }
    return t;
}

// Unnamed, so a write killed before the rename leaves nothing behind; where
// the file system cannot make one, named.
Temporary makeTemporary(const std::string& dir) {
    if (testHooks.namedOnly) return makeNamedTemporary(dir);
    Temporary t;
    t.fd = open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (t.fd < 0) return makeNamedTemporary(dir);
    // Nobody else can reach it to hold it: only a file system without locks
    // refuses, and there the write goes on without (see [temporaries]).
    flock(t.fd, LOCK_EX | LOCK_NB);
    return t;
}

// Gives the unnamed temporary a name beside the target, for the rename.
bool nameTemporary(Temporary& t, const std::string& dir) {
    const std::string viaProc = "/proc/self/fd/" + std::to_string(t.fd);
    for (int attempt = 0; attempt < nameTries; ++attempt) {
        const std::string name = temporaryName(dir);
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

void setReplaceTestHooks(const ReplaceTestHooks& hooks) {
    testHooks = hooks;
}

FileReplaceReport replaceFileReporting(const char* path, const char* bytes, size_t size) {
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
    if (exists && access(target.c_str(), W_OK) != 0) return {FileReplace::cannotCreate, errno};

    // Beside the file, so the rename stays on one file system; hidden, so a
    // listing does not show it while it is written.
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const mode_t mode = exists ? (st.st_mode & 07777) : newFileMode();
    Temporary temporary = makeTemporary(dir);
    if (temporary.fd < 0) return {FileReplace::cannotCreate, errno};
    const time_t made = changedAt(temporary.fd);
    removeLeftovers(dir, made == std::numeric_limits<time_t>::max() ? 0 : made);
    fchmod(temporary.fd, mode);

    bool ok = writeAll(temporary.fd, bytes, size);
    ok = ok && fsync(temporary.fd) == 0;
    ok = ok && (!temporary.name.empty() || nameTemporary(temporary, dir));
    ok = ok && std::rename(temporary.name.c_str(), target.c_str()) == 0;
    const int error = ok ? 0 : errno; // before the clean-up's calls change it
    if (!ok && !temporary.name.empty()) unlink(temporary.name.c_str());
    // Closed only now, as the lock marks the named temporary as in use until
    // it is renamed or removed; after the fsync the close has nothing left to
    // report about the bytes.
    close(temporary.fd);
    if (!ok) return {FileReplace::cannotWrite, error};
    // The rename itself reaches the disk with its directory.
    const int dirFd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {FileReplace::replaced, 0};
}

FileReplace replaceFile(const char* path, const char* bytes, size_t size) {
    return replaceFileReporting(path, bytes, size).result;
}

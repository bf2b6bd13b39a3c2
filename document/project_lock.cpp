// The lock file is removed when the lock is given up. A program that opened
// it just before the removal would lock a file nobody else sees; so after
// locking, the file must still be the one the path names, else it is tried again.
#include "document/project_lock.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Links followed at most, as the system itself follows them (ELOOP past it).
constexpr int linkHops = 40;

void closeIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::string realDirectory(const std::string& dir) {
    char* real = realpath(dir.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string result = real;
    std::free(real);
    return result;
}

std::string joined(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

const char* kindOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISREG(st.st_mode) && st.st_uid != geteuid()) return "another user's file";
    return nullptr; // a regular file of ours
}

std::string notOurs(const std::string& path, const char* kind) {
    return "cannot be locked: " + path + " is " + kind +
           ", not a lock file of yours (left as it is)";
}

} // namespace

ProjectLock::~ProjectLock() {
    release();
}

ProjectLock::ProjectLock(ProjectLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), fileFd_(std::exchange(other.fileFd_, -1)),
      path_(std::move(other.path_)) {}

ProjectLock& ProjectLock::operator=(ProjectLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        fileFd_ = std::exchange(other.fileFd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void ProjectLock::release() {
    closeIfOpen(fileFd_);
    if (fd_ < 0) return;
    unlink(path_.c_str()); // while still holding it, so nobody takes a file about to go
    closeIfOpen(fd_);
}

std::string resolvedProjectPath(const std::string& projectPath) {
    if (projectPath.empty() || projectPath.back() == '/') return {};
    if (char* real = realpath(projectPath.c_str(), nullptr)) {
        std::string result = real;
        std::free(real);
        return result;
    }
    // Not there (or a link to nothing yet): the file a save would make, which
    // is where the last link points.
    std::string path = projectPath;
    for (int hop = 0; hop < linkHops; ++hop) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n <= 0) return {};
        const std::string to(target, static_cast<std::size_t>(n));
        path = to[0] == '/' ? to : joined(directoryOf(path), to);
    }
    const std::string name = nameOf(path);
    if (name.empty() || name == "." || name == "..") return {};
    const std::string dir = realDirectory(directoryOf(path));
    return dir.empty() ? std::string() : joined(dir, name);
}

std::string lockPathFor(const std::string& projectPath) {
    const std::string resolved = resolvedProjectPath(projectPath);
    const std::string& path = resolved.empty() ? projectPath : resolved;
    const std::size_t name = path.rfind('/') + 1; // 0 without a slash
    return path.substr(0, name) + "." + path.substr(name) + ".lock";
}

LockAttempt lockProject(const std::string& projectPath) {
    LockAttempt attempt;
    if (projectPath.empty() || projectPath.back() == '/') {
        attempt.message = "names no file";
        return attempt;
    }
    const std::string resolved = resolvedProjectPath(projectPath);
    const std::string path = lockPathFor(projectPath);
    int fd = -1;
    for (int tries = 0; tries < 8 && fd < 0; ++tries) {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue; // removed between the two opens
        }
        if (fd < 0) {
            const int error = errno;
            struct stat there {};
            const char* kind = lstat(path.c_str(), &there) == 0 ? kindOf(there) : nullptr;
            attempt.message =
                kind != nullptr ? notOurs(path, kind)
                                : "cannot make the lock file " + path + ": " + std::strerror(error);
            return attempt;
        }
        struct stat held {};
        const bool looked = fstat(fd, &held) == 0;
        const int error = errno;
        const char* kind = looked ? kindOf(held) : nullptr;
        if (!looked || kind != nullptr) {
            attempt.message =
                kind != nullptr ? notOurs(path, kind)
                                : "cannot make the lock file " + path + ": " + std::strerror(error);
            close(fd);
            return attempt;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            attempt.elsewhere = error == EWOULDBLOCK;
            attempt.message = attempt.elsewhere
                                  ? "is open in another running rovavororo"
                                  : "cannot lock " + path + ": " + std::strerror(error);
            return attempt;
        }
        struct stat named {};
        if (lstat(path.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
            held.st_ino != named.st_ino)
            closeIfOpen(fd); // removed or replaced meanwhile: again
    }
    if (fd < 0) {
        attempt.message = "cannot lock " + path + ": it keeps being replaced";
        return attempt;
    }
    attempt.lock.fd_ = fd;
    attempt.lock.path_ = path;
    // The file itself, for its other names. Only a regular file is locked; a
    // file system without flocks on files leaves the name lock alone.
    const std::string file = resolved.empty() ? projectPath : resolved;
    int fileFd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fileFd >= 0 && (fstat(fileFd, &st) != 0 || !S_ISREG(st.st_mode))) closeIfOpen(fileFd);
    if (fileFd >= 0 && flock(fileFd, LOCK_EX | LOCK_NB) != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        closeIfOpen(fileFd);
        if (elsewhere) {
            attempt.lock.release();
            attempt.elsewhere = true;
            attempt.message = "is open in another running rovavororo";
            return attempt;
        }
    }
    attempt.lock.fileFd_ = fileFd;
    return attempt;
}

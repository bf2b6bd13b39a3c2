// The lock file is removed when the lock is given up. A program that opened
// it just before the removal would lock a file nobody else sees; so after
// locking, the file must still be the one the path names, else it is tried again.
#include "document/project_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

ProjectLock::~ProjectLock() {
    release();
}

ProjectLock::ProjectLock(ProjectLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ProjectLock& ProjectLock::operator=(ProjectLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void ProjectLock::release() {
    if (fd_ < 0) return;
    unlink(path_.c_str()); // while still holding it, so nobody takes a file about to go
    close(fd_);
    fd_ = -1;
}

std::string lockPathFor(const std::string& projectPath) {
    const std::size_t slash = projectPath.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return projectPath.substr(0, name) + "." + projectPath.substr(name) + ".lock";
}

LockAttempt lockProject(const std::string& projectPath) {
    LockAttempt attempt;
    const std::string path = lockPathFor(projectPath);
    for (int tries = 0; tries < 8; ++tries) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            attempt.message = "cannot make the lock file " + path + ": " + std::strerror(errno);
            return attempt;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            attempt.message = error == EWOULDBLOCK
                                  ? "is open in another running rovavororo"
                                  : "cannot lock " + path + ": " + std::strerror(error);
            return attempt;
        }
        struct stat held {};
        struct stat named {};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            attempt.lock.fd_ = fd;
            attempt.lock.path_ = path;
            return attempt;
        }
        close(fd);
    }
    attempt.message = "cannot lock " + path + ": it keeps being replaced";
    return attempt;
}

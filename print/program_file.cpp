// PROGRAM read whole through one descriptor, refused past its limits.
#include "print/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor whichever way the reading ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Input that cannot be read is refused as input that is wrong is: status 2,
// as in the project commands.
ProgramFileFailure cannotRead(const std::string& path, const std::string& reason) {
    return {path + ": cannot be read: " + reason, 2};
}

ProgramFileFailure tooLarge(const std::string& path, unsigned long long size) {
    return {path + ": too large (" + std::to_string(size) + " bytes; at most " +
                std::to_string(programSizeLimit) + ")",
            2};
}

} // namespace

ProgramFileRead readProgramFile(const std::string& path) {
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return cannotRead(path, std::strerror(errno));
    struct stat st;
    if (fstat(fd.get(), &st) != 0) return cannotRead(path, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return cannotRead(path, std::string("it is ") + kindOf(st.st_mode));
    if (static_cast<unsigned long long>(st.st_size) > programSizeLimit)
        return tooLarge(path, static_cast<unsigned long long>(st.st_size));

    ProgramFile file;
    file.device = st.st_dev;
    file.inode = st.st_ino;
    // One byte past the limit tells a file that grew while it was read.
    file.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == file.bytes.size()) {
            if (got > programSizeLimit) return tooLarge(path, got);
            file.bytes.resize(std::min(got * 2 + 4096, programSizeLimit + 1));
        }
        const ssize_t n = read(fd.get(), file.bytes.data() + got, file.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return cannotRead(path, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    file.bytes.resize(got);
    return file;
}

bool isProgramFile(const std::string& path, const ProgramFile& program) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && st.st_dev == program.device &&
           st.st_ino == program.inode;
}

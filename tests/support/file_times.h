// Making a file look as if it was last changed some time ago, by the file
// system's own clock. Read with statx, the times as the file system keeps
// them, which a faked clock (the frame digests' faketime) leaves alone where
// it makes stat report its own.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

// False when the file (or link, not followed) cannot be read or changed.
inline bool backdateFile(const std::filesystem::path& p, long seconds) {
    struct statx now;
    if (statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MTIME, &now) != 0) return false;
    const timespec times[2] = {{now.stx_mtime.tv_sec - seconds, 0},
                               {now.stx_mtime.tv_sec - seconds, 0}};
    return utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

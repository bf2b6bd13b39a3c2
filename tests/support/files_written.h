// What tests of the files the program writes share: the names a directory
// holds, and making a file look as if it was last changed some time ago.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Every name in dir, sorted, for "nothing was left behind".
inline std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// By the file system's own clock, read with statx: the times as the file
// system keeps them, which a faked clock (the frame digests' faketime) leaves
// alone where it makes stat report its own. False when the file (or link, not
// followed) cannot be read or changed.
inline bool backdateFile(const std::filesystem::path& p, long seconds) {
    struct statx now;
    if (statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MTIME, &now) != 0) return false;
    const timespec times[2] = {{now.stx_mtime.tv_sec - seconds, 0},
                               {now.stx_mtime.tv_sec - seconds, 0}};
    return utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// The host's directories as they are, for the one selector that shows the
// host's own names (Open Project's): the entries of a directory with their
// full names, and the working directory as a host path.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct HostFile {
    std::string name; // as the directory holds it
    bool directory = false;
};

// The directories and regular files of dir that keep takes (links followed;
// "." and ".." and names that begin with a dot left out), in no particular
// order; none when dir cannot be read. More than `most` entries give
// most + 1, so a caller knows the directory holds more than it takes.
std::vector<HostFile> listHostDirectory(const std::string& dir, std::size_t most,
                                        const std::function<bool(const HostFile&)>& keep);
// The working directory, ending in "/"; "/" when it cannot be read.
std::string hostWorkingDirectory();
// Whether path names a directory (links followed).
bool isHostDirectory(const std::string& path);

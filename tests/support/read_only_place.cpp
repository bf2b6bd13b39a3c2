// The small file system of the tests; see read_only_place.h.
#include "tests/support/read_only_place.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

// Makes a fresh directory and, as root, mounts a tmpfs of the given size over it. Whether that
// mount succeeded decides how makeReadOnly refuses writes and how the destructor cleans up; a
// failed mount leaves the plain directory in use.
SmallFileSystem::SmallFileSystem(long bytes) {
    std::string pattern = (fs::temp_directory_path() / "RVFSXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    if (geteuid() == 0) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ =
            mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
}

SmallFileSystem::~SmallFileSystem() {
    std::error_code ignored;
    if (mounted_) {
        // The lazy unmount detaches the directory even while a file in it is still open.
        umount2(dir_.c_str(), MNT_DETACH);
    } else {
        // Without write permission on the directory its entries could not be deleted below.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir_, ignored);
}

bool SmallFileSystem::makeReadOnly() {
    if (mounted_)
        return mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                     nullptr) == 0;
    if (geteuid() == 0) return false; // root would write all the same
    std::error_code failed;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_, failed))
        fs::permissions(e.path(), fs::perms::owner_read, failed);
    // Execute stays so that files inside can still be reached by name.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, failed);
    return !failed;
}

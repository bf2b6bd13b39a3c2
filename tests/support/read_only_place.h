// Places where writing fails as it does on a user's machine, even for root:
// a small memory file system that can be filled or made read-only. Root
// ignores file permissions, so tests that need a refusal use a mount when they
// run as root and permissions otherwise.
#pragma once

#include <filesystem>

// A tmpfs of `bytes` mounted on a fresh directory (as root), or a plain fresh
// directory (otherwise: mounted() is false). Unmounted and removed at the end.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(long bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return dir_; }
    // No more writes: a read-only remount, or without a mount every file and
    // the directory read-only. False when neither could be done.
    bool makeReadOnly();

  private:
    std::filesystem::path dir_;
    bool mounted_ = false;
};

// The advisory locks that keep a project to one running program, taken
// before its file is read. Two flocks, both needed:
//   - the name lock, on a hidden file beside the project as resolved
//     (".NAME.lock" in the directory that the path's links lead to): every
//     spelling of a file and every symbolic link to it resolve to one name,
//     and that name stays while each save replaces the file by a rename;
//   - the file lock, on the project file itself as it was when opened: a
//     hard link is another name of that inode, which no lock named from a
//     path meets.
// The file lock stays on the inode first opened. That is enough: the designer
// writes only through the resolved name, and every save renames a new inode
// there, so from the first save on a hard link is a file apart, which another
// designer may hold without writing over this one's work.
//
// Not a lock file named by device and inode in a per-user directory
// ($XDG_RUNTIME_DIR): the inode changes at every save, so its name would have
// to move with each write, and a per-user directory never meets another
// user's designer on a shared file.
//
// The lock file is made by us alone (O_CREAT | O_EXCL, no link followed) or,
// when it is there already, opened without following a link and used only if
// it is a regular file of this user's. Anything else at its path (a link, a
// FIFO, a directory, another user's file) refuses the project and is left as
// it is.
#pragma once

#include <string>

struct LockAttempt;

class ProjectLock {
  public:
    ProjectLock() = default;
    ~ProjectLock();
    ProjectLock(ProjectLock&& other) noexcept;
    ProjectLock& operator=(ProjectLock&& other) noexcept;
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    bool held() const { return fd_ >= 0; }
    void release();

  private:
    friend LockAttempt lockProject(const std::string& projectPath);
    int fd_ = -1;     // the lock file's
    int fileFd_ = -1; // the project file's, when it was there
    std::string path_;
};

struct LockAttempt {
    ProjectLock lock;       // held when the project is ours
    bool elsewhere = false; // not held because another program holds it
    std::string message;    // why not, to follow "FORM: "
};
LockAttempt lockProject(const std::string& projectPath);

// Where a path leads: the file its links name in the directory they lead to,
// absolute, whether or not the file is there. Empty when the directory is
// not there or the path names no file (empty, or ending in a slash).
std::string resolvedProjectPath(const std::string& projectPath);
// The lock file's path for a project path: beside the resolved file; beside
// the path as given when it cannot be resolved.
std::string lockPathFor(const std::string& projectPath);

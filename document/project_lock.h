// The advisory lock that keeps a project to one running program: an flock on
// a hidden lock file beside it (".NAME.lock"). The project file itself is
// replaced by a rename at every save, which a lock on it would not survive.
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
    int fd_ = -1;
    std::string path_;
};

struct LockAttempt {
    ProjectLock lock;    // held when the project is ours
    std::string message; // why not: another program has it, or the lock file failed
};
LockAttempt lockProject(const std::string& projectPath);

// The lock file's path for a project path.
std::string lockPathFor(const std::string& projectPath);

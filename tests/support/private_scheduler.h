// A CUPS scheduler of the test's own for the test's process, started by
// tests/support/private_cups.sh in a scratch directory and named to libcups
// by CUPS_SERVER while the object lives; its queues keep each job as files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class PrivateScheduler {
  public:
    // Queues as private_cups.sh takes them: "office*" the default, "closed!"
    // one that accepts no job. started() says whether it runs.
    explicit PrivateScheduler(const std::vector<std::string>& queues);
    ~PrivateScheduler();
    PrivateScheduler(const PrivateScheduler&) = delete;
    PrivateScheduler& operator=(const PrivateScheduler&) = delete;

    bool started() const { return started_; }
    // The kept job's arguments (job id, user, title, copies, options), a line
    // each, waiting up to ten seconds for the backend to keep it; "" if it
    // never comes.
    std::string jobArguments(int job) const;
    std::filesystem::path jobDocument(int job) const;

  private:
    std::filesystem::path dir_;
    bool started_ = false;
};

// CUPS_SERVER naming `path` for the object's life, whatever it names.
class SchedulerAt {
  public:
    explicit SchedulerAt(const std::string& path);
    ~SchedulerAt();
    SchedulerAt(const SchedulerAt&) = delete;
    SchedulerAt& operator=(const SchedulerAt&) = delete;
};

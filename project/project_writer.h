// The project file written behind the screen: one thread of its own turns a
// snapshot of the form into the file's text and replaces the file with it,
// so that the main loop never waits for the disk. Snapshots are coalesced: at
// most one write runs and one waits, the newest; an older waiting one is
// dropped, as the newer holds all it had. How each write went comes back as
// a value for the main loop to take.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/form_objects.h"
#include "kit/file_replace.h"

// The form into its project file, whole or not at all (on the caller's thread).
// A form the reader would refuse is not written: refused says why, and the
// result is cannotWrite with no errno.
struct ProjectWriteReport : FileReplaceReport {
    std::string refused;
};
ProjectWriteReport writeProjectFile(const std::string& path, const Form& form);

// What tells one version of a file from another without reading it.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool regular = false; // a plain file: only such is a version of the project
    bool operator==(const FileStamp&) const = default;
};
// The file at path as it stands now; none when there is none.
std::optional<FileStamp> stampOf(const std::string& path);

struct WriteOutcome {
    std::string path;
    std::uint64_t serial = 0; // the hand-off's, counted from 1
    FileReplace result = FileReplace::replaced;
    int error = 0;       // errno of the step that failed
    std::string refused; // not written: what the reader would refuse in the form
    // Not written: the file is no longer the one last read or written here.
    bool changedElsewhere = false;
};

class ProjectWriter {
  public:
    ProjectWriter();
    // The write under way and the one waiting are finished first.
    ~ProjectWriter();
    ProjectWriter(const ProjectWriter&) = delete;
    ProjectWriter& operator=(const ProjectWriter&) = delete;

    // The newest form for path; returns its serial.
    std::uint64_t hand(std::string path, std::shared_ptr<const Form> form);
    // The outcomes of the writes ended since the last call, oldest first.
    std::vector<WriteOutcome> takeOutcomes();
    // Waits until no write runs or waits.
    void settle();
    // The file at path as it was read or last written here: a write finds it
    // so, or comes back changedElsewhere without writing. A file that is gone
    // is written again. Writes to another path are not checked.
    void expect(std::string path, std::optional<FileStamp> stamp);

  private:
    struct Job {
        std::string path;
        std::shared_ptr<const Form> form;
        std::uint64_t serial = 0;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;    // a job waits, or the writer is to stop
    std::condition_variable settled_; // nothing runs or waits any more
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::uint64_t handed_ = 0;
    std::vector<WriteOutcome> outcomes_;
    std::string expectedPath_;
    std::optional<FileStamp> expected_; // under the lock; written only by the writer thread
                                        // once it took a job
    std::thread thread_;                // from the first hand-off on
};

// The writer thread sleeps until a job waits; it takes the job under the lock
// and writes outside it, so a hand-off never waits for a write.
#include "project/project_writer.h"

#include <malloc.h>
#include <sys/stat.h>

#include <utility>

#include "document/project_format.h"
#include "document/project_limits.h"

ProjectWriteReport writeProjectFile(const std::string& path, const Form& form) {
    ProjectWriteReport result;
    if (std::optional<std::string> why = unwritable(form)) {
        result.result = FileReplace::cannotWrite;
        result.refused = std::move(*why);
        return result;
    }
    std::size_t size = 0;
    {
        const std::string text = writeProjectText(form);
        size = text.size();
        if (size > projectSizeLimit) {
            result.result = FileReplace::cannotWrite;
            result.refused = tooLargeMessage();
        } else {
            static_cast<FileReplaceReport&>(result) =
                replaceFileReporting(path.c_str(), text.data(), text.size());
        }
    }
    // A large form's text would otherwise stay in the heap after every write.
    constexpr std::size_t large = 1 << 20;
    if (size >= large) malloc_trim(0);
    return result;
}

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = std::int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    stamp.regular = S_ISREG(st.st_mode);
    return stamp;
}

ProjectWriter::ProjectWriter() = default;

void ProjectWriter::expect(std::string path, std::optional<FileStamp> stamp) {
    std::lock_guard<std::mutex> lock(mutex_);
    expectedPath_ = std::move(path);
    expected_ = stamp;
}

ProjectWriter::~ProjectWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t ProjectWriter::hand(std::string path, std::shared_ptr<const Form> form) {
    std::uint64_t serial = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Started with the first write, so that a project that never writes
        // (and a process that forks beside it) has no thread of its own.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        serial = ++handed_;
        waiting_ = Job{std::move(path), std::move(form), serial};
    }
    wake_.notify_one();
    return serial;
}

std::vector<WriteOutcome> ProjectWriter::takeOutcomes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcomes_, {});
}

void ProjectWriter::settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    settled_.wait(lock, [this] { return !writing_ && !waiting_; });
}

void ProjectWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        // Stopping still writes what waits: the program's end waits for it.
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        const bool checked = job.path == expectedPath_ && expected_;
        const FileStamp expected = checked ? *expected_ : FileStamp{};
        lock.unlock();
        // Another program's version is never written over unasked.
        const std::optional<FileStamp> now = checked ? stampOf(job.path) : std::nullopt;
        const bool elsewhere = now && now->regular && !(*now == expected);
        ProjectWriteReport result;
        if (elsewhere)
            result.result = FileReplace::cannotWrite;
        else
            result = writeProjectFile(job.path, *job.form);
        const std::optional<FileStamp> written =
            !elsewhere && result.result == FileReplace::replaced ? stampOf(job.path) : std::nullopt;
        job.form.reset(); // the snapshot's memory goes before the next one comes
        lock.lock();
        writing_ = false;
        if (written && job.path == expectedPath_) expected_ = written;
        outcomes_.push_back({std::move(job.path), job.serial, result.result, result.error,
                             std::move(result.refused), elsewhere});
        if (!waiting_) settled_.notify_all();
    }
}

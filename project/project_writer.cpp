// The writer thread sleeps until a job waits; it takes the job under the lock
// and writes outside it, so a hand-off never waits for a write.
#include "project/project_writer.h"

#include <malloc.h>

#include <cerrno>
#include <utility>

#include "document/project_format.h"

FileReplace writeProjectFile(const std::string& path, const Form& form) {
    FileReplace result = FileReplace::replaced;
    std::size_t size = 0;
    int error = 0; // the failure's reason, kept for the caller through what follows
    {
        const std::string text = writeProjectText(form);
        size = text.size();
        result = replaceFile(path.c_str(), text.data(), text.size());
        error = errno;
    }
    // A large form's text would otherwise stay in the heap after every write.
    constexpr std::size_t large = 1 << 20;
    if (size >= large) malloc_trim(0);
    errno = error;
    return result;
}

ProjectWriter::ProjectWriter() : thread_([this] { run(); }) {}

ProjectWriter::~ProjectWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t ProjectWriter::hand(std::string path, std::shared_ptr<const Form> form) {
    std::uint64_t serial = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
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
        lock.unlock();
        const FileReplace result = writeProjectFile(job.path, *job.form);
        job.form.reset(); // the snapshot's memory goes before the next one comes
        lock.lock();
        writing_ = false;
        outcomes_.push_back({std::move(job.path), job.serial, result});
        if (!waiting_) settled_.notify_all();
    }
}

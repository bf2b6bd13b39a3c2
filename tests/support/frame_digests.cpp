// With ROVAVO_FRAME_DIGESTS=FILE set, every test appends one line to FILE:
// its name, how many distinct screens it presented, a digest of them in
// order, and a digest of every file it wrote through the file replacement.
// Two runs of the tests, before and after a change that must keep behaviour,
// compare line for line (tools/frame_digests.sh).
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/backend_headless.h"
#include "kit/file_replace.h"

namespace {

uint64_t fnv1a(uint64_t h, const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ b[i]) * 0x100000001b3ull;
    return h;
}

std::string written;

void witnessFile(const char* path, const char* bytes, size_t size) {
    // What the program keeps of its own (a project's history, named from a
    // scratch directory's random path) is not among the files a run makes.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && *state != '\0' && std::string(path).rfind(state, 0) == 0) return;
    std::string name = path;
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    char line[64];
    std::snprintf(line, sizeof line, "=%016" PRIx64, fnv1a(0xcbf29ce484222325ull, bytes, size));
    written += " " + name + line;
}

class DigestListener : public ::testing::EmptyTestEventListener {
  public:
    explicit DigestListener(std::string file) : file_(std::move(file)) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        headless::clearFrameDigests();
        written.clear();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        uint64_t h = 0xcbf29ce484222325ull;
        for (uint64_t d : headless::frameDigests())
            h = fnv1a(h, &d, sizeof d);
        char head[64];
        std::snprintf(head, sizeof head, " frames=%zu digest=%016" PRIx64,
                      headless::frameDigests().size(), h);
        const std::string line = std::string(info.test_suite_name()) + "." + info.name() + head +
                                 " files:" + written + "\n";
        const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return;
        if (write(fd, line.data(), line.size()) < 0) {
        }
        close(fd);
    }

  private:
    std::string file_;
};

const bool installed = [] {
    const char* file = std::getenv("ROVAVO_FRAME_DIGESTS");
    if (file == nullptr || *file == '\0') return false;
    headless::recordFrameDigests(true);
    setReplaceWitness(witnessFile);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DigestListener(file));
    return true;
}();

} // namespace

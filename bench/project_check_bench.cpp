// The print command's look at PROGRAM for a project (looksLikeProject): a
// 64 MB file of blanks with the brace at its end, beside reading the same
// file in 64 KB blocks, the floor for a check that must see every byte.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "commands/project_commands.h"

namespace {

namespace fs = std::filesystem;

// The padded file, made once per run of the benchmark and removed after it.
class PaddedFile {
  public:
    explicit PaddedFile(std::size_t megabytes) {
        const fs::path base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "RVPXXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        path_ = pattern;
        std::ofstream out(path_, std::ios::binary);
        const std::string blanks(1 << 20, ' ');
        for (std::size_t i = 0; i < megabytes; ++i)
            out << blanks;
        out << "{}";
    }
    ~PaddedFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void projectCheckOfPaddedFile(benchmark::State& state) {
    const PaddedFile file(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        if (!looksLikeProject(file.path())) state.SkipWithError("not taken for a project");
}
BENCHMARK(projectCheckOfPaddedFile)->Arg(64)->Unit(benchmark::kMillisecond);

void blockReadOfPaddedFile(benchmark::State& state) {
    const PaddedFile file(static_cast<std::size_t>(state.range(0)));
    static char block[65536];
    for (auto _ : state) {
        const int fd = open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t n = 0; (n = read(fd, block, sizeof block)) > 0;)
            total += static_cast<std::size_t>(n);
        close(fd);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(blockReadOfPaddedFile)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

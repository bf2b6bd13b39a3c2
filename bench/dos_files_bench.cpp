// The DOS file service over a directory whose long names all collide in 8.3
// form: a listing (aliases for every name) and one file read through an alias.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/kit.h"

namespace {

namespace fs = std::filesystem;

// A directory of `count` names "Colliding name N.txt", made once per run of
// the benchmark and removed after it; the service runs from inside it.
class CollidingDirectory {
  public:
    explicit CollidingDirectory(int count) : previous_(fs::current_path()) {
        const fs::path base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "RVBXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        fs::create_directory(dir_ / "many");
        for (int i = 0; i < count; ++i)
            std::ofstream(dir_ / "many" / ("Colliding name " + std::to_string(i) + ".txt")) << i;
        fs::current_path(dir_);
    }
    ~CollidingDirectory() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(dir_, ignored);
    }

  private:
    fs::path previous_;
    fs::path dir_;
};

void collidingNamesListed(benchmark::State& state) {
    CollidingDirectory dir(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(kitFindFiles("MANY\\*.TXT", nullptr, 0));
}
BENCHMARK(collidingNamesListed)->Arg(20000)->Unit(benchmark::kMillisecond);

void fileReadThroughAnAlias(benchmark::State& state) {
    CollidingDirectory dir(static_cast<int>(state.range(0)));
    char buffer[16];
    for (auto _ : state)
        benchmark::DoNotOptimize(kitLoadFile("MANY\\COLLID~1.TXT", buffer, sizeof buffer));
}
BENCHMARK(fileReadThroughAnAlias)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

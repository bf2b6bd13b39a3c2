// Every input kept for the fuzz targets, through its target with the normal
// compiler: the seed corpus of each and every input a fuzzer ever found
// failing (regressions/), so a fault once found stays mended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

namespace fs = std::filesystem;

namespace {

const fs::path fuzzDirectory = fs::path(__FILE__).parent_path();

std::vector<fs::path> keptInputs(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fuzzDirectory / kind / target;
        std::error_code missing;
        for (const fs::directory_entry& e : fs::directory_iterator(dir, missing))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.')
                files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, EveryKeptInputPasses) {
    const FuzzTarget& target = GetParam();
    const fs::path here = fs::current_path();
    const std::vector<fs::path> inputs = keptInputs(target.name);
    EXPECT_FALSE(inputs.empty()) << "no seed corpus for " << target.name;
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        // A broken invariant aborts the process, and with it this test.
        EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
    }
    fs::current_path(here);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::ValuesIn(fuzzTargets, fuzzTargets + fuzzTargetCount),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                             // pcx_picture as PcxPicture: test names take no '_'.
                             std::string name;
                             bool capital = true;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (*c == '_') {
                                     capital = true;
                                     continue;
                                 }
                                 name += capital ? static_cast<char>(std::toupper(*c)) : *c;
                                 capital = false;
                             }
                             return name;
                         });

} // namespace

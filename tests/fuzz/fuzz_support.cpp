// The fuzz targets' shared helpers; see fuzz_support.h.
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kit/kit.h"
#include "shell/main_loop.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "tests/support/input_script.h"

namespace fs = std::filesystem;

std::string FuzzBytes::until(uint8_t end, size_t n) {
    std::string out;
    while (!empty() && out.size() < n) {
        const uint8_t b = byte();
        if (b == end) break;
        out += static_cast<char>(b);
    }
    return out;
}

const std::string& fuzzScratchDirectory() {
    static const std::string dir = [] {
        // A valid 8.3 name, so its DOS path needs no alias that others could shift.
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "FZXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        static const std::string made = pattern;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        });
        return pattern;
    }();
    return dir;
}

InDirectory::InDirectory(const std::string& dir) : previous_(fs::current_path().string()) {
    fuzzCheck(chdir(dir.c_str()) == 0, "into the target's directory");
}

InDirectory::~InDirectory() {
    fuzzCheck(chdir(previous_.c_str()) == 0, "back to the directory the target started in");
}

void fuzzCheck(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

std::string fuzzDataDirectory() {
    return (fs::path(__FILE__).parent_path().parent_path().parent_path() / "data").string();
}

namespace {
bool bootStands = false; // fuzzBootedWithEmptyScript's boot has not been reset since
Session booted;          // what the boot started up, fresh for each boot
} // namespace

void fuzzResetProgram() {
    resetProgramState();
    bootStands = false;
}

void fuzzBootProgram() {
    fuzzResetProgram();
    headless::reset();
    booted = Session{};
    startUp(booted);
    completeStartUp(booted);
    booted.shell.eventMask = 0x83; // as the entry sets it before its loop
}

DialogState& fuzzDialogs() {
    return booted.dialogs;
}

void fuzzBootedWithEmptyScript() {
    if (!bootStands) {
        InDirectory scratch(fuzzScratchDirectory());
        fuzzBootProgram();
        bootStands = true;
    }
    headless::reset();
    Event e;
    while (kitGetEvent(0, &e) != 0) {
    }
}

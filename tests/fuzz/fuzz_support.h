// What the fuzz targets share: a reader over the input bytes, a scratch
// directory of the process, the invariant check, and booting the program on
// the headless backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/dialog_state.h"

// Takes bytes from the front of the input; past its end every read gives 0.
class FuzzBytes {
  public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    size_t left() const { return empty() ? 0 : size_ - at_; }
    uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    uint16_t word() {
        const uint16_t low = byte();
        return static_cast<uint16_t>(low | (byte() << 8));
    }
    uint32_t quad() {
        const uint32_t low = word();
        return low | (uint32_t{word()} << 16);
    }
    // Up to n bytes as a string, stopping after a byte equal to `end` (not kept).
    std::string until(uint8_t end, size_t n);

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A directory of this process on a memory file system when there is one,
// removed when the process ends.
const std::string& fuzzScratchDirectory();

// Works in a directory until the end of the scope, then goes back, so
// libFuzzer still finds its corpus by the relative paths it was given.
class InDirectory {
  public:
    explicit InDirectory(const std::string& dir);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    std::string previous_;
};

// Ends the process with the message when ok is false: the fuzzer keeps the
// input, the replay test fails.
void fuzzCheck(bool ok, const char* what);

// The program's data directory (title picture and documents).
std::string fuzzDataDirectory();

// Every module back to its start-up values (targets that run the program
// from its start use this, so the boot below knows it is gone).
void fuzzResetProgram();
// That, a fresh headless script, and the program started up to its editing
// screen, as the main loop first sees it.
void fuzzBootProgram();
// The program booted once in this process (in the scratch directory, without
// the title picture), as start-up costs more than one dialog or viewer run,
// and again only after a reset; then an empty script and event queue.
void fuzzBootedWithEmptyScript();
// What the boxes of the booted program change: the save-under buffer, the
// message box's layout, the file list's bar.
DialogState& fuzzDialogs();

// The file selector's reading of a typed name field, on any directory text
// and any typed text: nothing is written past the two 80-byte buffers, both
// stay terminated, the directory ends in "\" (or a drive's ":") without a "."
// step below its root, and a refused path leaves the directory as it was.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/file_paths.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

using Buffer = std::unique_ptr<char, decltype(&std::free)>;

// Exactly pathTextSize bytes holding text (cut to fit), so a write past them is caught.
Buffer pathBuffer(const std::string& text) {
    Buffer b(static_cast<char*>(std::calloc(pathTextSize, 1)), &std::free);
    std::memcpy(b.get(), text.data(), std::min<size_t>(text.size(), pathTextSize - 1));
    return b;
}

size_t terminatedLength(const char* buffer) {
    const void* end = std::memchr(buffer, 0, pathTextSize);
    fuzzCheck(end != nullptr, "a path text stays terminated inside its 80 bytes");
    return static_cast<size_t>(static_cast<const char*>(end) - buffer);
}

} // namespace

int fuzzFilePaths(const uint8_t* data, size_t size) {
    FuzzBytes in(data, size);
    const std::string dirStart = in.until('\n', pathTextSize - 1);
    const std::string typed = in.until('\n', pathTextSize - 1);
    Buffer dir = pathBuffer(dirStart), name = pathBuffer(typed);
    const std::string before(dir.get());

    const bool accepted = splitPath(dir.get(), name.get());
    const size_t dirLength = terminatedLength(dir.get());
    fuzzCheck(terminatedLength(name.get()) > 0, "the name field keeps a pattern");
    fuzzCheck(std::strpbrk(name.get(), "\\:") == nullptr, "the pattern holds no path");
    if (!accepted) {
        fuzzCheck(before == dir.get(), "a refused path leaves the directory as it was");
    } else {
        // "A:" alone stands for that drive's current directory.
        const char last = dirLength > 0 ? dir.get()[dirLength - 1] : 0;
        fuzzCheck(last == '\\' || last == ':', "the directory ends in \\ or a drive's colon");
        // Folding starts after the drive and the root's "\", which may keep one.
        fuzzCheck(dirLength < 4 || std::strstr(dir.get() + 3, "\\.\\") == nullptr,
                  "no \\. step is left");
    }

    // Folding on its own only ever shortens, and ends.
    Buffer steps = pathBuffer(in.until('\n', pathTextSize - 1));
    size_t length = terminatedLength(steps.get());
    while (removeDotSteps(steps.get())) {
        const size_t now = terminatedLength(steps.get());
        fuzzCheck(now < length, "each step removed shortens the path");
        length = now;
    }
    return 0;
}

// The host names selector's readers of outside bytes: a directory's names on
// their way to the screen and a typed path on its way back, for any bytes.
// Every name shows in no more characters than its bytes (a '?' for what the
// screen lacks), never with a zero byte, a name of plain ASCII as it is;
// every screen text goes to the host and back unchanged. A typed path read against a directory
// gives an absolute, folded directory (no "." or ".." step, no empty part) ending in "/", and a
// last part without "/".
#include <algorithm>
#include <string>

#include "dialogs/host_paths.h"
#include "kit/host_text.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr size_t partLimit = 8192; // past PATH_MAX: the reader has no limit of its own to reach

void checkFolded(const std::string& dir) {
    fuzzCheck(!dir.empty() && dir.front() == '/' && dir.back() == '/',
              "a directory is absolute and ends in /");
    fuzzCheck(dir.find("//") == std::string::npos, "no empty part");
    fuzzCheck(dir.find("/./") == std::string::npos && dir.find("/../") == std::string::npos,
              "no . or .. step");
}

} // namespace

int fuzzHostPaths(const uint8_t* data, size_t size) {
    FuzzBytes in(data, size);
    const std::string name = in.until('\n', partLimit);
    const std::string shown = screenText(name);
    fuzzCheck(shown.size() <= name.size(), "no character shows as more than one");
    fuzzCheck(shown.find('\0') == std::string::npos, "nothing shows as a zero byte");
    if (std::all_of(name.begin(), name.end(), [](char c) { return c != 0 && (c & 0x80) == 0; }))
        fuzzCheck(shown == name, "a name of plain ASCII shows as it is");

    const std::string screen = in.until('\n', partLimit);
    if (screen.find('\0') == std::string::npos)
        fuzzCheck(screenText(hostText(screen)) == screen, "screen text comes back from the host");

    const std::string dir = foldHostPath("/" + in.until('\n', partLimit) + "/");
    checkFolded(dir);
    fuzzCheck(foldHostPath(dir) == dir, "a folded directory stays as it is");
    const TypedPath typed = splitTypedPath(dir, in.until('\n', partLimit));
    checkFolded(typed.dir);
    fuzzCheck(typed.last.find('/') == std::string::npos, "the last part holds no /");
    fuzzCheck(typed.last != "." && typed.last != "..", "a last . or .. is a step");
    return 0;
}

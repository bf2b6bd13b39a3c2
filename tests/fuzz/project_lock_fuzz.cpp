// The project lock's names on any tree of files and links and any two paths
// into it. A resolved path is absolute with no empty, "." or ".." step; the
// lock file lies beside it as ".NAME.lock"; once one path holds the lock,
// another that resolves to the same file, or names the same regular file
// through a hard link, is refused as held elsewhere (or for what stands at
// its own lock path); a refusal says why; and
// once both are let go the tree is as it was, but for a lock file of ours
// that a killed program left, which is taken and removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/project_lock.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace fs = std::filesystem;

namespace {

const char* const names[] = {"a.rvf", "b.rvf", "sub/c.rvf", "d.rvf", "sub/e.rvf"};
constexpr int nameCount = 5;

// What a name is made as.
enum Kind : uint8_t { missing, regular, symbolicLink, hardLink, fifoFile, directory, kindCount };

// What stands at a lock path before the run.
enum LockKind : uint8_t {
    noLock,
    lockFifo,
    lockLink,
    lockDirectory,
    staleOfOurs,
    othersFile,
    lockKindCount
};

std::string linkTarget(uint8_t pick, const std::string& root) {
    switch (pick % 8) {
    case 0:
        return "a.rvf";
    case 1:
        return "b.rvf";
    case 2:
        return "sub/c.rvf";
    case 3:
        return "../a.rvf";
    case 4:
        return "sub/../d.rvf";
    case 5:
        return root + "/b.rvf";
    case 6:
        return "nowhere.rvf";
    default:
        return "sub";
    }
}

std::string pathToken(uint8_t pick, const std::string& root, FuzzBytes& in) {
    switch (pick % 12) {
    case 0:
        return "a.rvf";
    case 1:
        return "b.rvf";
    case 2:
        return "c.rvf";
    case 3:
        return "d.rvf";
    case 4:
        return "e.rvf";
    case 5:
        return "sub/";
    case 6:
        return "./";
    case 7:
        return "../";
    case 8:
        return "/";
    case 9:
        return root + "/";
    case 10:
        return "sub/../";
    default: {
        std::string raw = in.until('\n', 8);
        for (char& c : raw)
            if (c == '\0') c = 'x'; // no command line holds one
        return raw;
    }
    }
}

// Every entry below the root, not following links: its type and inode.
std::map<std::string, std::pair<unsigned, ino_t>> snapshot(const fs::path& root) {
    std::map<std::string, std::pair<unsigned, ino_t>> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        struct stat st {};
        if (lstat(it->path().c_str(), &st) == 0)
            entries[it->path().string()] = {st.st_mode & S_IFMT, st.st_ino};
    }
    return entries;
}

bool isClean(const std::string& r) {
    if (r.empty()) return true;
    if (r[0] != '/') return false;
    if (r.size() > 1 && r.back() == '/') return false;
    for (const char* step : {"//", "/./", "/../"})
        if (r.find(step) != std::string::npos) return false;
    const std::string last = r.substr(r.rfind('/') + 1);
    return r == "/" || (last != "." && last != "..");
}

bool sameRegularFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && S_ISREG(sa.st_mode) &&
           S_ISREG(sb.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

int fuzzProjectLock(const uint8_t* data, size_t size) {
    FuzzBytes in(data, size);
    const fs::path base = fs::path(fuzzScratchDirectory()) / "lock";
    std::error_code error;
    fs::remove_all(base, error);
    fs::create_directories(base / "sub");
    char* real = realpath(base.c_str(), nullptr);
    const std::string root = real != nullptr ? real : base.string();
    std::free(real);
    InDirectory inside(root);

    std::string firstRegular;
    for (int i = 0; i < nameCount; ++i) {
        const std::string name = names[i];
        const uint8_t kind = in.byte() % kindCount;
        const uint8_t pick = in.byte();
        if (kind == regular) {
            std::ofstream(name) << "{}";
            if (firstRegular.empty()) firstRegular = name;
        } else if (kind == symbolicLink) {
            std::string target = linkTarget(pick, root);
            if (name.rfind("sub/", 0) == 0 && target[0] != '/') target = "../" + target;
            fs::create_symlink(target, name, error);
        } else if (kind == hardLink && !firstRegular.empty()) {
            fs::create_hard_link(firstRegular, name, error);
        } else if (kind == fifoFile) {
            mkfifo(name.c_str(), 0600);
        } else if (kind == directory) {
            fs::create_directory(name, error);
        }
    }
    const bool root0 = geteuid() == 0;
    std::vector<std::string> stale; // lock files of ours that killed programs left
    for (const char* lockPath : {".a.rvf.lock", "sub/.c.rvf.lock"}) {
        switch (in.byte() % lockKindCount) {
        case lockFifo:
            mkfifo(lockPath, 0600);
            break;
        case lockLink:
            fs::create_symlink("a.rvf", lockPath, error);
            break;
        case lockDirectory:
            fs::create_directory(lockPath, error);
            break;
        case staleOfOurs:
            if (!fs::exists(fs::symlink_status(lockPath))) {
                std::ofstream(lockPath) << "";
                stale.push_back(root + "/" + lockPath);
            }
            break;
        case othersFile:
            if (root0 && !fs::exists(fs::symlink_status(lockPath))) {
                std::ofstream(lockPath) << "";
                fuzzCheck(chown(lockPath, 65534, 65534) == 0, "another user's file is made");
            }
            break;
        default:
            break;
        }
    }

    std::string paths[2];
    for (std::string& p : paths)
        for (int n = in.byte() % 6; n > 0; --n)
            p += pathToken(in.byte(), root, in);
    const std::string resolved[2] = {resolvedProjectPath(paths[0]), resolvedProjectPath(paths[1])};
    for (int i = 0; i < 2; ++i) {
        const std::string& r = resolved[i];
        fuzzCheck(isClean(r), "a resolved path is absolute, with no empty, . or .. step");
        if (r.empty() || r == "/") continue;
        const std::size_t slash = r.rfind('/');
        fuzzCheck(lockPathFor(paths[i]) ==
                      r.substr(0, slash + 1) + "." + r.substr(slash + 1) + ".lock",
                  "the lock file lies beside the resolved file");
    }
    // Only paths that stay in the tree are locked: nothing is made outside it.
    const auto insideTree = [&](const std::string& r) {
        return r.size() > root.size() + 1 && r.compare(0, root.size() + 1, root + "/") == 0;
    };
    if (!insideTree(resolved[0]) || !insideTree(resolved[1])) return 0;

    const auto before = snapshot(root);
    {
        LockAttempt first = lockProject(paths[0]);
        LockAttempt second = lockProject(paths[1]);
        for (const LockAttempt* a : {&first, &second})
            fuzzCheck(a->lock.held() || !a->message.empty(), "a refusal says why");
        if (first.lock.held() &&
            (resolved[0] == resolved[1] || sameRegularFile(paths[0], paths[1])))
            fuzzCheck(!second.lock.held() &&
                          (second.elsewhere || second.message.rfind("cannot be locked: ", 0) == 0),
                      "another name of a held file is refused as open elsewhere (or for "
                      "what is at its own lock path)");
    }
    auto after = snapshot(root);
    for (const std::string& left : stale)
        if (after.count(left) == 0) after[left] = before.at(left);
    fuzzCheck(after == before, "once let go, the tree is as it was");
    return 0;
}

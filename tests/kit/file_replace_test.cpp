// Replacing a whole file, as to the temporaries beside it: a person's files
// that merely look like temporaries survive every write, the program's own
// leftovers of a killed write are removed by a later one and nothing else of
// its name is, a named temporary is never left after a failed write, two
// writers at once on the named way both succeed with the file whole; and a
// write into a full pipe waits for room.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/file_replace.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/files_written.h"

namespace fs = std::filesystem;

namespace {

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

void backdate(const fs::path& p, int seconds) {
    ASSERT_TRUE(backdateFile(p, seconds)) << p;
}

// The names of the program's own temporaries in dir.
std::vector<std::string> temporariesIn(const fs::path& dir) {
    std::vector<std::string> found;
    for (const std::string& n : namesIn(dir))
        if (n.rfind(".rovavororo-", 0) == 0) found.push_back(n);
    return found;
}

FileReplace replace(const fs::path& p, const std::string& bytes) {
    return replaceFile(p.c_str(), bytes.data(), bytes.size());
}

// The hooks for one test, back to none at its end.
struct HooksFor {
    explicit HooksFor(const ReplaceTestHooks& hooks) { setReplaceTestHooks(hooks); }
    ~HooksFor() { setReplaceTestHooks({}); }
    HooksFor(const HooksFor&) = delete;
    HooksFor& operator=(const HooksFor&) = delete;
};

const char* const ownName = ".rovavororo-Ab12Cd34Ef56Gh78.tmp";

class FileReplaceTemporaries : public ::testing::TestWithParam<bool> {
  protected:
    ScratchDirectory scratch;
    HooksFor hooks{ReplaceTestHooks{GetParam(), nullptr}};
    const fs::path& dir() const { return scratch.path(); }
};

std::string wayName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Named" : "Unnamed";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BothWays, FileReplaceTemporaries, ::testing::Bool(), wayName);

// Hidden copies and backups a person keeps beside their files, the old way's
// temporaries among them, however old: none is ever the program's to remove.
TEST_P(FileReplaceTemporaries, APersonsLookAlikeFilesSurvive) {
    const char* const lookAlikes[] = {
        ".out.pdf.backup",
        ".test3.prg.backup",
        ".test3.prg.v2copy",
        ".test3.prg.abcdef",
        ".test3.prg.Ab12Cd",
        ".out.pdf.XXXXXX",
        ".rovavororo-Ab12Cd34Ef56Gh7.tmp",         // one character short
        ".rovavororo-Ab12Cd34Ef56Gh789.tmp",       // one too many
        ".rovavororo-Ab12Cd34Ef56Gh7_.tmp",        // not a letter or digit
        ".rovavororo-Ab12Cd34Ef56Gh78.tmp.backup", // something after
        ".rovavororo-Ab12Cd34Ef56Gh78.TMP",
        "rovavororo-Ab12Cd34Ef56Gh78.tmp", // not hidden
        ".rovavororo.tmp",
    };
    for (const char* n : lookAlikes) {
        put(dir() / n, n);
        backdate(dir() / n, 3600);
    }
    for (const char* target : {"test3.prg", "out.pdf"}) {
        SCOPED_TRACE(target);
        put(dir() / target, "old");
        ASSERT_EQ(replace(dir() / target, "new"), FileReplace::replaced);
        EXPECT_EQ(fileBytes(dir() / target), "new");
        for (const char* n : lookAlikes)
            EXPECT_EQ(fileBytes(dir() / n), n) << n << " was changed or removed";
    }
    EXPECT_EQ(namesIn(dir()).size(), std::size(lookAlikes) + 2) << "and nothing was added";
}

// Which files of the program's own name a write removes: only an old,
// unlocked, plain file of this user's in the target's own directory.
TEST_P(FileReplaceTemporaries, TheCleanUpRemovesOnlyTheProgramsOwnLeftovers) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& p);
        bool removed;
    } cases[] = {
        {"a killed write's leftover", [](const fs::path& p) { put(p, "half"); }, true},
        {"an empty one", [](const fs::path& p) { put(p, ""); }, true},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a link to a file (never followed)",
         [](const fs::path& p) {
             put(p.parent_path() / "linked", "mine");
             fs::create_symlink("linked", p);
         },
         false},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("gone", p); }, false},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path own = dir() / ownName;
        c.make(own);
        backdate(own, 3600);
        ASSERT_EQ(replace(dir() / "test3.prg", "new"), FileReplace::replaced);
        EXPECT_EQ(fs::exists(fs::symlink_status(own)), !c.removed);
        if (fs::exists(dir() / "linked")) {
            EXPECT_EQ(fileBytes(dir() / "linked"), "mine");
        }
        std::error_code ignored;
        fs::remove(own, ignored);
        fs::remove(dir() / "linked", ignored);
    }
    EXPECT_EQ(namesIn(dir()), std::vector<std::string>{"test3.prg"});
}

// Files of the program's name that are kept for what they may still be: a
// running write's (locked, or just made), another user's, another directory's.
TEST_P(FileReplaceTemporaries, TheCleanUpLeavesWhatAWriteMayStillHold) {
    const fs::path old = dir() / ".rovavororo-0000000000000000.tmp";
    const fs::path young = dir() / ".rovavororo-1111111111111111.tmp";
    const fs::path locked = dir() / ".rovavororo-2222222222222222.tmp";
    const fs::path other = dir() / ".rovavororo-3333333333333333.tmp";
    const fs::path below = dir() / "sub" / ".rovavororo-4444444444444444.tmp";
    fs::create_directory(dir() / "sub");
    for (const fs::path& p : {old, young, locked, other, below})
        put(p, "left");
    for (const fs::path& p : {old, locked, other, below})
        backdate(p, 3600);
    backdate(young, 5); // as a write's that has only just made it
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
    }
    const int holder = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ASSERT_EQ(replace(dir() / "test3.prg", "new"), FileReplace::replaced);
    ::close(holder);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_EQ(fs::exists(other), root) << "another user's (only root can make one)";
    EXPECT_TRUE(fs::exists(below));
    EXPECT_EQ(fileBytes(dir() / "test3.prg"), "new");
}

// A write killed before its rename: on the named way its temporary stays, the
// next write leaves it while it may still be a running write's, and a write
// after that removes it.
TEST_P(FileReplaceTemporaries, AKilledWritesTemporaryIsRemovedByALaterWrite) {
    const fs::path target = dir() / "test3.prg";
    put(target, "old");
    const std::string large(64 * 1024, 'x');
    const ChildResult r = runInChild([&] {
        const rlimit noCore = {0, 0}, limit = {4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(100);
        std::signal(SIGXFSZ, SIG_DFL);
        replace(target, large);
        std::_Exit(101);
    });
    ASSERT_EQ(r.status, -1) << "the write was killed";
    EXPECT_EQ(fileBytes(target), "old");
    const std::vector<std::string> left = temporariesIn(dir());
    if (!GetParam()) {
        EXPECT_TRUE(left.empty()) << "an unnamed temporary leaves nothing";
        return;
    }
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(replace(target, "second"), FileReplace::replaced);
    EXPECT_EQ(temporariesIn(dir()), left) << "just made: it may be a running write's";
    backdate(dir() / left[0], 120);
    ASSERT_EQ(replace(target, "third"), FileReplace::replaced);
    EXPECT_EQ(namesIn(dir()), std::vector<std::string>{"test3.prg"});
    EXPECT_EQ(fileBytes(target), "third");
}

// The write fails part-way (past the file size limit): the old file stays
// byte for byte and the temporary, named or not, is gone.
TEST_P(FileReplaceTemporaries, AFailedWriteLeavesNoTemporary) {
    const fs::path target = dir() / "test3.prg";
    put(target, "old");
    const std::string large(64 * 1024, 'x');
    const ChildResult r = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(100);
        std::_Exit(replace(target, large) == FileReplace::cannotWrite ? 0 : 1);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(fileBytes(target), "old");
    EXPECT_EQ(namesIn(dir()), std::vector<std::string>{"test3.prg"});
}

namespace {

// Between a named temporary's creation and its lock, what another write's
// clean-up could do to it at that moment.
int calls = 0;
int heldHere = -1;
void holdTheFirst(const char* path) {
    if (calls++ > 0) return;
    heldHere = ::open(path, O_RDONLY);
    ::flock(heldHere, LOCK_EX);
}
void removeTheFirst(const char* path) {
    if (calls++ == 0) ::unlink(path);
}
void removeIt(const char* path) {
    ::unlink(path);
}
void cleanUpMeanwhile(const char* path) {
    setReplaceTestHooks({true, nullptr});
    const std::string other = fs::path(path).parent_path() / "other.prg";
    EXPECT_EQ(replaceFile(other.c_str(), "o", 1), FileReplace::replaced);
    setReplaceTestHooks({true, cleanUpMeanwhile});
}

} // namespace

// A write that finds its temporary taken before its lock makes another; one
// that never keeps one gives up, and leaves nothing of its own.
TEST(FileReplaceNamedWay, ATemporaryTakenBeforeItsLockIsMadeAgain) {
    struct Case {
        const char* what;
        void (*afterCreate)(const char*);
        FileReplace expected;
    } cases[] = {
        {"another write cleans up at that moment", cleanUpMeanwhile, FileReplace::replaced},
        {"a clean-up holds it", holdTheFirst, FileReplace::replaced},
        {"a clean-up removed it", removeTheFirst, FileReplace::replaced},
        {"every one is removed", removeIt, FileReplace::cannotCreate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory scratch;
        HooksFor hooks({true, c.afterCreate});
        put(scratch.path() / "test3.prg", "old");
        calls = 0;
        EXPECT_EQ(replace(scratch.path() / "test3.prg", "new"), c.expected);
        EXPECT_EQ(fileBytes(scratch.path() / "test3.prg"),
                  c.expected == FileReplace::replaced ? "new" : "old");
        if (heldHere >= 0) {
            // The one held stays for its holder to remove.
            EXPECT_EQ(temporariesIn(scratch.path()).size(), 1u);
            for (const std::string& n : temporariesIn(scratch.path()))
                fs::remove(scratch.path() / n);
            ::close(heldHere);
            heldHere = -1;
        }
        EXPECT_TRUE(temporariesIn(scratch.path()).empty());
    }
}

namespace {

void pause2ms(const char*) {
    ::usleep(2000);
}

} // namespace

// Two processes replace one file many times at once on the named way, with
// and without a pause between each temporary's creation and its lock: every
// write succeeds, and whoever reads the file meanwhile finds one of the two
// versions whole.
TEST(FileReplaceNamedWay, TwoWritersAtOnceBothSucceedAndTheFileStaysWhole) {
    constexpr int writes = 150;
    const std::string versions[2] = {std::string(20000, 'a') + "end a",
                                     std::string(30000, 'b') + "end b"};
    for (void (*pause)(const char*) : {static_cast<void (*)(const char*)>(nullptr), pause2ms}) {
        SCOPED_TRACE(pause == nullptr ? "no pause" : "a pause before each lock");
        ScratchDirectory scratch;
        const fs::path target = scratch.path() / "shared.prg";
        put(target, versions[0]);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            std::fflush(nullptr);
            writers[w] = ::fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                setReplaceTestHooks({true, pause});
                int failed = 0;
                for (int i = 0; i < writes; ++i)
                    failed += replace(target, versions[w]) != FileReplace::replaced;
                ::_exit(failed > 250 ? 250 : failed);
            }
        }
        int reads = 0, torn = 0;
        for (int done = 0; done < 2;) {
            const std::string got = fileBytes(target);
            ++reads;
            torn += got != versions[0] && got != versions[1];
            done = 0;
            for (pid_t& p : writers) {
                int status = 0;
                if (p > 0 && ::waitpid(p, &status, WNOHANG) == p) {
                    EXPECT_TRUE(WIFEXITED(status));
                    EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed";
                    p = 0;
                }
                done += p == 0;
            }
        }
        EXPECT_EQ(torn, 0) << "of " << reads << " reads";
        EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"shared.prg"});
    }
}

namespace {

void ignoreTheAlarm(int) {}

} // namespace

// A pipe kept full while its reader is busy: the write waits for room, and a
// signal that arrives meanwhile (its handler without SA_RESTART, as a timer's
// may be) does not end the wait as a failed write.
TEST(FileReplaceInPlace, AWriteWaitsForRoomInAFullPipeThroughSignals) {
    ScratchDirectory scratch;
    const fs::path fifo = scratch.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text(10000, 'p');
    const ChildResult r = runInChild([&] {
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (reader < 0 || filler < 0) std::_Exit(100);
        ::fcntl(filler, F_SETPIPE_SZ, 4096);
        const char zero = 0;
        size_t filled = 0;
        while (::write(filler, &zero, 1) == 1)
            ++filled;
        const pid_t writer = ::fork();
        if (writer == 0) {
            struct sigaction alarm = {};
            alarm.sa_handler = ignoreTheAlarm; // no SA_RESTART
            ::sigaction(SIGALRM, &alarm, nullptr);
            const itimerval every20ms = {{0, 20000}, {0, 20000}};
            ::setitimer(ITIMER_REAL, &every20ms, nullptr);
            std::_Exit(replace(fifo, text) == FileReplace::replaced ? 0 : 1);
        }
        ::usleep(200000); // busy: several alarms ring while the writer waits
        std::string got;
        char buf[4096];
        int status = 0;
        for (bool done = false; !done;) {
            done = ::waitpid(writer, &status, WNOHANG) == writer;
            for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;)
                got.append(buf, static_cast<size_t>(n));
            ::usleep(1000);
        }
        const bool whole = got.size() == filled + text.size() && got.substr(filled) == text;
        std::_Exit(!WIFEXITED(status) ? 102 : WEXITSTATUS(status) != 0 ? 103 : whole ? 0 : 104);
    });
    EXPECT_EQ(r.status, 0) << "100: no FIFO, 103: the write failed, 104: bytes lost";
}

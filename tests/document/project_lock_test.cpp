// The project lock: every name of one file meets one lock (spellings,
// symbolic links, hard links, a file not made yet), a lock path that is not
// our regular file is refused and left alone, the lock file goes at the end,
// and processes racing for one file by its names get one lock between them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/project_lock.h"
#include "kit/file_replace.h"
#include "project/project_session.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string openElsewhere = "is open in another running rovavororo";

// p.rvf there, new.rvf not yet, and other names for both.
void makeNames() {
    std::ofstream("p.rvf") << "{}";
    fs::create_directory("sub");
    fs::create_symlink("p.rvf", "link.rvf");
    fs::create_symlink("link.rvf", "chain.rvf");
    fs::create_symlink("../p.rvf", "sub/up.rvf");
    fs::create_hard_link("p.rvf", "hard.rvf");
    fs::create_symlink("new.rvf", "dangling.rvf");
}

TEST(ProjectLock, EveryNameOfOneFileMeetsItsLock) {
    ScratchDirectory scratch;
    makeNames();
    const std::string absolute = (scratch.path() / "p.rvf").string();
    const struct {
        const char* what;
        std::string held, asked;
    } cases[] = {
        {"the same name", "p.rvf", "p.rvf"},
        {"another spelling", "p.rvf", "./p.rvf"},
        {"through a directory and back", "p.rvf", "sub/../p.rvf"},
        {"the absolute path", "p.rvf", absolute},
        {"a symbolic link", "p.rvf", "link.rvf"},
        {"the file, when its link is held", "link.rvf", "p.rvf"},
        {"a relative link in another directory", "p.rvf", "sub/up.rvf"},
        {"a link to a link", "p.rvf", "chain.rvf"},
        {"a hard link", "p.rvf", "hard.rvf"},
        {"the file, when its hard link is held", "hard.rvf", "p.rvf"},
        {"a link to a project not made yet", "new.rvf", "dangling.rvf"},
        {"a project not made yet, spelled otherwise", "sub/../new.rvf", "./new.rvf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LockAttempt held = lockProject(c.held);
        ASSERT_TRUE(held.lock.held()) << held.message;
        const LockAttempt asked = lockProject(c.asked);
        EXPECT_FALSE(asked.lock.held());
        EXPECT_TRUE(asked.elsewhere);
        EXPECT_EQ(asked.message, openElsewhere);
        held.lock.release();
        EXPECT_TRUE(lockProject(c.asked).lock.held()) << "free again once the first lets go";
    }
    // A save replaces the file by a rename: the lock still meets every name
    // that leads to it.
    LockAttempt held = lockProject("p.rvf");
    ASSERT_TRUE(held.lock.held());
    ASSERT_EQ(replaceFile("link.rvf", "{ }", 3), FileReplace::replaced);
    for (const char* name : {"p.rvf", "./p.rvf", "link.rvf", "sub/up.rvf"})
        EXPECT_EQ(lockProject(name).message, openElsewhere) << name;
    // The start refuses before it reads: the hard link of a held project.
    std::ofstream("other.rvf") << "not a project at all";
    fs::create_hard_link("other.rvf", "other-hard.rvf");
    LockAttempt other = lockProject("other.rvf");
    ASSERT_TRUE(other.lock.held());
    const ProjectStart start = startProject("other-hard.rvf");
    EXPECT_FALSE(start.project);
    EXPECT_EQ(start.status, 1);
    EXPECT_EQ(start.refusal, "other-hard.rvf: " + openElsewhere);
}

TEST(ProjectLock, ALockPathThatIsNotOurRegularFileIsRefusedAndLeftAlone) {
    const bool root = geteuid() == 0;
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* kind;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
        {"a symbolic link to a file of ours",
         [](const std::string& p) {
             std::ofstream("mine.txt") << "mine";
             fs::create_symlink("mine.txt", p);
         },
         "a symbolic link"},
        {"a symbolic link to nothing", [](const std::string& p) { fs::create_symlink("gone", p); },
         "a symbolic link"},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, "a directory"},
        {"another user's file",
         [](const std::string& p) {
             std::ofstream(p) << "theirs";
             ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0); // only root can give it away
         },
         "another user's file"},
    };
    for (const auto& c : cases) {
        if (std::string(c.what) == "another user's file" && !root) continue;
        SCOPED_TRACE(c.what);
        ScratchDirectory scratch;
        std::ofstream("p.rvf") << "{}";
        const std::string lockPath = lockPathFor("p.rvf");
        EXPECT_EQ(lockPath, (scratch.path() / ".p.rvf.lock").string());
        c.make(lockPath);
        struct stat before {};
        ASSERT_EQ(lstat(lockPath.c_str(), &before), 0);
        const std::string message = "cannot be locked: " + lockPath + " is " + c.kind +
                                    ", not a lock file of yours (left as it is)";
        const LockAttempt attempt = lockProject("p.rvf");
        EXPECT_FALSE(attempt.lock.held());
        EXPECT_FALSE(attempt.elsewhere);
        EXPECT_EQ(attempt.message, message);
        {
            const ProjectStart start = startProject("p.rvf");
            EXPECT_FALSE(start.project);
            EXPECT_EQ(start.status, 1);
            EXPECT_EQ(start.refusal, "p.rvf: " + message);
        }
        struct stat after {};
        ASSERT_EQ(lstat(lockPath.c_str(), &after), 0) << "never removed";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        if (fs::exists("mine.txt")) {
            EXPECT_EQ(fs::file_size("mine.txt"), 4u);
        }
    }
}

TEST(ProjectLock, TheLockFileIsOursWhileHeldAndGoneAtTheEnd) {
    ScratchDirectory scratch;
    {
        LockAttempt attempt = lockProject("p.rvf");
        ASSERT_TRUE(attempt.lock.held()) << attempt.message;
        struct stat st {};
        ASSERT_EQ(lstat(".p.rvf.lock", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(fs::exists(".p.rvf.lock"));
    // One a killed program left: ours, regular, not locked; taken and removed.
    std::ofstream(".p.rvf.lock") << "";
    {
        const ProjectStart start = startProject("p.rvf");
        EXPECT_TRUE(start.project) << start.refusal;
    }
    EXPECT_FALSE(fs::exists(".p.rvf.lock"));
    // No file name, and a directory that is not there.
    EXPECT_EQ(lockProject("").message, "names no file");
    EXPECT_EQ(lockProject("sub/").message, "names no file");
    EXPECT_EQ(lockProject("none/p.rvf").message,
              "cannot make the lock file none/.p.rvf.lock: No such file or directory");
}

// Each name in a child of its own, all let go at once; each says whether it
// got the lock ('Y'), found it held ('N') or failed ('E'), and keeps what it
// got until every child has answered.
std::string race(const std::vector<std::string>& names) {
    int go[2], answers[2], hold[2];
    if (pipe(go) != 0 || pipe(answers) != 0 || pipe(hold) != 0) return "no pipes";
    std::vector<pid_t> children;
    for (const std::string& name : names) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(go[1]);
            close(hold[1]);
            char c = 0;
            while (read(go[0], &c, 1) > 0) {
            }
            LockAttempt attempt = lockProject(name);
            c = attempt.lock.held() ? 'Y' : attempt.elsewhere ? 'N' : 'E';
            if (write(answers[1], &c, 1) != 1) _exit(1);
            while (read(hold[0], &c, 1) > 0) {
            }
            attempt.lock.release();
            _exit(0);
        }
        children.push_back(pid);
    }
    close(go[0]);
    close(go[1]); // all go
    close(answers[1]);
    std::string got;
    char c = 0;
    while (got.size() < names.size() && read(answers[0], &c, 1) == 1)
        got += c;
    close(hold[1]);
    close(hold[0]);
    close(answers[0]);
    for (const pid_t pid : children)
        waitpid(pid, nullptr, 0);
    return got;
}

TEST(ProjectLock, ProcessesRacingForOneFileByItsNamesGetOneLock) {
    ScratchDirectory scratch;
    makeNames();
    const std::string absolute = (scratch.path() / "p.rvf").string();
    const std::vector<std::string> there = {"p.rvf",      "./p.rvf",  "link.rvf", "chain.rvf",
                                            "sub/up.rvf", "hard.rvf", absolute,   "sub/../p.rvf"};
    const std::vector<std::string> notYet = {"new.rvf", "./new.rvf", "dangling.rvf",
                                             "sub/../new.rvf"};
    for (int round = 0; round < 10; ++round) {
        for (const auto* names : {&there, &notYet}) {
            SCOPED_TRACE(round);
            const std::string got = race(*names);
            ASSERT_EQ(got.size(), names->size()) << got;
            EXPECT_EQ(std::count(got.begin(), got.end(), 'Y'), 1) << got;
            EXPECT_EQ(std::count(got.begin(), got.end(), 'E'), 0) << got;
        }
        EXPECT_FALSE(fs::exists(".p.rvf.lock"));
        EXPECT_FALSE(fs::exists(".new.rvf.lock"));
    }
}

} // namespace

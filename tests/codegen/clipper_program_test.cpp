// Writing the program file: the bytes of test3.prg for a form, a second run
// replacing the whole file, the result when the file cannot be created or
// written (the old file then stays byte for byte), FIFOs, temporaries left by
// killed writes, and forms that cannot be written. The writer only reports;
// the box the user sees is the File command's (tests/menus/file_commands_test.cpp).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/clipper_writer.h"
#include "editor/form_objects.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/files_written.h"
#include "tests/support/read_only_place.h"

namespace fs = std::filesystem;

namespace {

// The name File > Make PRG File gives the program.
constexpr const char* programFileName = "test3.prg";

// Stands in for the real clock in each write below, so that bytes which depend on the time match
// the committed programs on whatever day the tests run. The whole record is zeroed first, so
// fields not set here, such as the seconds and the daylight saving flag, are 0 and not left over
// from the caller.
void testClock(std::tm* t) {
    *t = std::tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026. With day 7
    // that is a Monday, which tm_wday must agree with by hand (1), since nothing works it out
    // here.
    t->tm_year = 2026 - 1900;
    t->tm_mon = 11;
    t->tm_mday = 7;
    t->tm_hour = 9;
    t->tm_min = 5;
    t->tm_wday = 1;
}

// Reads in binary so that line ends and stray bytes compare exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The committed programs are found beside this source file, not in the current directory, which
// the fixture has changed to a scratch one. A relative __FILE__ would therefore be looked up in
// the wrong place.
std::string committed(const char* name) {
    return fileBytes(fs::path(__FILE__).parent_path() / name);
}

// The test form of the committed programs: a box, a circle, two lines and a
// text, made by hand.
Form testForm() {
    auto shape = [](ObjectKind kind, float l, float t, float r, float b, LineStyle s) {
        FormObject o;
        o.kind = kind;
        o.left = l;
        o.top = t;
        o.right = r;
        o.bottom = b;
        o.lineStyle = s;
        return o;
    };
    Form form;
    // The order matters: tests below reach the objects by index (0 box, 1 circle, 2 the first
    // line, 4 the text), and the committed programs hold them as given here.
    form.objects = {shape(ObjectKind::box, 1, 2, 4.5f, 3.25f, LineStyle::pen2),
                    shape(ObjectKind::circle, 5, 5, 6, 6, LineStyle::thin),
                    shape(ObjectKind::line, 0.75f, 10, 7.5f, 10, LineStyle::thin),
                    shape(ObjectKind::line, 4.25f, 0.5f, 4.25f, 9.3f, LineStyle::dashed),
                    shape(ObjectKind::text, 2, 1.5f, 3, 1.75f, LineStyle::thin)};
    form.objects[4].text = "Invoice No. 1";
    form.orientation = Orientation::portrait;
    return form;
}

class ClipperProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("rovavororo-prg-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left its directory behind if it was killed
        // before TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The process leaves the scratch directory before deleting it, so the next SetUp starts
        // from a current directory that still exists.
        fs::current_path(home_);
        std::error_code ignored;
        // Not each test leaves a test3.prg; the error code keeps a missing one from throwing here.
        fs::permissions(dir_ / "test3.prg", fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    fs::path home_, dir_;
};

} // namespace

TEST_F(ClipperProgram, WritesTheFormInEachOrientation) {
    struct Case {
        Orientation orientation;
        const char* expected;
    } cases[] = {{Orientation::portrait, "form_portrait.prg"},
                 {Orientation::landscape, "form_landscape.prg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Built anew for each case, so the landscape changes cannot reach another round.
        Form form = testForm();
        form.orientation = c.orientation;
        if (c.orientation == Orientation::landscape) {
            // One backslash in the text itself, so the committed landscape program also fixes how
            // the writer puts a backslash into the output.
            form.objects[4].text = "Landscape \\ 1";
            form.objects[4].left = 10;
            form.objects[4].top = 0.25f;
        }
        EXPECT_EQ(writeClipperProgram(form, programFileName, testClock), ProgramWrite::written);
        EXPECT_EQ(fileBytes(programFileName), committed(c.expected));
    }
}

TEST_F(ClipperProgram, ASecondRunReplacesTheWholeFile) {
    Form form = testForm();
    FormObject extra;
    extra.kind = ObjectKind::circle;
    for (int i = 0; i < 3; ++i)
        appendObject(form, extra);
    ASSERT_EQ(writeClipperProgram(form, programFileName, testClock), ProgramWrite::written);
    const std::uintmax_t longer = fs::file_size(programFileName);
    // Drops the three added circles, back to the five objects of the test form. The second program
    // is shorter than the first, so a writer that overwrote without cutting the file would leave
    // the old tail and fail both checks.
    form.objects.resize(5);
    ASSERT_EQ(writeClipperProgram(form, programFileName, testClock), ProgramWrite::written);
    EXPECT_LT(fs::file_size(programFileName), longer);
    EXPECT_EQ(fileBytes(programFileName), committed("form_portrait.prg"));
}

TEST_F(ClipperProgram, SaysWhyTheFileCouldNotBeWritten) {
    struct Case {
        const char* what;
        const char* fileName;
        // Puts the obstacle into the scratch directory and says whether it is in place; false
        // stops the test before a write that would prove nothing.
        bool (*prepare)();
        ProgramWrite expected;
    } cases[] = {
        {"a directory in the way", "test3.prg", [] { return fs::create_directory("test3.prg"); },
         ProgramWrite::cannotCreate},
        {"a missing directory", "missing/test3.prg", [] { return true; },
         ProgramWrite::cannotCreate},
        {"a full device", "test3.prg",
         [] {
             // Opening /dev/full succeeds and writing to it fails with "no space left", which is
             // why this case expects cannotWrite and the two above cannotCreate.
             fs::create_symlink("/dev/full", "test3.prg");
             return fs::exists("/dev/full");
         },
         ProgramWrite::cannotWrite},
    };
    const Form form = testForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Clears the previous round's directory or link. A link is removed itself, not what it
        // points to.
        fs::remove_all("test3.prg", ignored);
        ASSERT_TRUE(c.prepare());
        EXPECT_EQ(writeClipperProgram(form, c.fileName, testClock), c.expected);
    }
}

namespace {

// Shares the child's exit status with the ProgramWrite values in the test below, so it must differ
// from each of them.
constexpr int couldNotDropRoot = 101;

// As root, the rest of this process runs as the unprivileged user "nobody",
// owning the current directory and `file` as a user owns their own: root
// writes read-only files all the same.
void becomeAUser(const char* file) {
    // An ordinary user is already refused by a read-only file and needs no change.
    if (::geteuid() != 0) return;
    const passwd* pw = ::getpwnam("nobody");
    const uid_t uid = pw != nullptr ? pw->pw_uid : 65534;
    const gid_t gid = pw != nullptr ? pw->pw_gid : 65534;
    // The order is needed: changing owners, groups and the group id takes root's rights, which
    // setuid gives up, so it comes last. The first step to fail ends the child, and the final
    // geteuid catches a change that had no effect.
    if (::chown(".", uid, gid) != 0 || ::chown(file, uid, gid) != 0 ||
        ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 ||
        ::geteuid() == 0)
        _exit(couldNotDropRoot);
}

} // namespace

// Runs in a child, which as root first becomes an unprivileged user.
TEST_F(ClipperProgram, AReadOnlyFileCannotBeCreated) {
    std::ofstream(programFileName) << "old";
    // Mode 0400: the owner may read but not write. The owner's read right is also what lets the
    // parent compare the contents at the end.
    fs::permissions(programFileName, fs::perms::owner_read);
    const Form form = testForm();
    const ChildResult r = runInChild([&form] {
        becomeAUser(programFileName);
        // The result travels to the parent as the exit status. _exit skips the exit handlers and
        // stream flushing that belong to the parent's copy of the test program.
        _exit(static_cast<int>(writeClipperProgram(form, programFileName, testClock)));
    });
    // Checked first, so that a failed change of user is not mistaken for a wrong answer from the
    // writer.
    ASSERT_NE(r.status, couldNotDropRoot) << "root could not become an unprivileged user";
    EXPECT_EQ(r.status, static_cast<int>(ProgramWrite::cannotCreate));
    EXPECT_EQ(fileBytes(programFileName), "old");
}

namespace {

// A form far larger than a few kilobytes.
Form largeForm() {
    Form form;
    // The tests using this form limit files to 4096 bytes; the program written must be longer than
    // that, or the limit would never be met.
    form.objects.resize(400);
    for (FormObject& o : form.objects) {
        o.kind = ObjectKind::box;
        o.right = o.bottom = 1;
    }
    return form;
}

const std::string oldProgram = "* the previous, good program\r\nRETURN (NIL)\r\n";

} // namespace

TEST_F(ClipperProgram, AFullDiskLeavesTheOldProgramByteForByte) {
    const Form form = largeForm();
    SmallFileSystem disk(32 * 1024);
    const fs::path program = disk.path() / "test3.prg";
    std::ofstream(program, std::ios::binary) << oldProgram;
    if (disk.mounted()) {
        // Filled to the last block: the new program's first block cannot be had.
        std::ofstream filler(disk.path() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The flush sends each block to the file system at once, so a full disk marks the stream
        // as failed and the next write ends the loop.
        while (filler.write(block.data(), block.size()))
            filler.flush();
        EXPECT_EQ(writeClipperProgram(form, program.c_str(), testClock), ProgramWrite::cannotWrite);
    } else {
        // Without root, a file size limit makes the writes fail instead.
        const ChildResult r = runInChild([&] {
            // Passing the size limit raises SIGXFSZ, which by default kills the process. Ignored,
            // it lets the write call fail with an error the writer can report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {4096, 4096};
            // Status 100 tells a limit that could not be set from a wrong result, which is 1.
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(100);
            const ProgramWrite got = writeClipperProgram(form, program.c_str(), testClock);
            std::_Exit(got == ProgramWrite::cannotWrite ? 0 : 1);
        });
        EXPECT_EQ(r.status, 0);
    }
    EXPECT_EQ(fileBytes(program), oldProgram);
    std::vector<std::string> expected = {"test3.prg"};
    // The names are compared in sorted order, so "filler" goes before "test3.prg".
    if (disk.mounted()) expected.insert(expected.begin(), "filler");
    EXPECT_EQ(namesIn(disk.path()), expected) << "no temporary file left behind";
}

// Opening a FIFO for writing waits for a reader; a write that waited would
// freeze the program for good, so each try runs in a child with an alarm.
TEST_F(ClipperProgram, AFifoIsWrittenOnlyWhileSomeoneReadsIt) {
    const Form form = testForm();
    ASSERT_EQ(::mkfifo(programFileName, 0644), 0);
    const ChildResult unread = runInChild([&] {
        ::alarm(5);
        const ProgramWrite got = writeClipperProgram(form, programFileName, testClock);
        std::_Exit(got == ProgramWrite::cannotCreate ? 0 : 1);
    });
    // A child ended by a signal, as by the alarm, shows as status -1.
    EXPECT_EQ(unread.status, 0) << "-1: the write waited for a reader until the alarm";
    // The pipe must still be a pipe: a writer that renamed a finished file over it would leave a
    // regular file.
    EXPECT_TRUE(fs::is_fifo(programFileName));
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"test3.prg"});

    // With a reader the program goes through the pipe as it is.
    const int reader = ::open(programFileName, O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets a reader open the pipe at once with no writer present. The descriptor stays
    // open while the child runs, so the child finds a reader and its bytes wait in the pipe after
    // it exits.
    ASSERT_GE(reader, 0);
    const ChildResult read = runInChild([&] {
        ::alarm(5);
        const ProgramWrite got = writeClipperProgram(form, programFileName, testClock);
        std::_Exit(got == ProgramWrite::written ? 0 : 1);
    });
    EXPECT_EQ(read.status, 0);
    std::string got(8192, '\0');
    const ssize_t n = ::read(reader, got.data(), got.size());
    ::close(reader);
    // A failed read gives -1 and is taken as no bytes, so the comparison fails instead of resizing
    // to a huge length.
    got.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(got, committed("form_portrait.prg"));
    EXPECT_TRUE(fs::is_fifo(programFileName));
}

// A write killed part-way (here by the file size limit's signal) leaves the
// old program and, where the file system has unnamed files, nothing else;
// whatever a killed write left, the next write removes.
TEST_F(ClipperProgram, AKilledWriteLeavesNoTemporaryBehind) {
    const Form form = largeForm();
    std::ofstream(programFileName, std::ios::binary) << oldProgram;
    const ChildResult r = runInChild([&] {
        // The core limit of 0 keeps the killed child from dropping a core file into the directory
        // whose names are checked below.
        const rlimit noCore = {0, 0}, limit = {4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(100);
        // An ignored signal is inherited by child processes. The default is set again so that
        // passing 4096 bytes kills the write and does not merely make it fail.
        std::signal(SIGXFSZ, SIG_DFL);
        writeClipperProgram(form, programFileName, testClock);
        // Reached only if the write was not killed; 101 then fails the -1 check below.
        std::_Exit(101);
    });
    ASSERT_EQ(r.status, -1) << "the write was killed";
    EXPECT_EQ(fileBytes(programFileName), oldProgram);
    // Probes whether this file system offers unnamed files. Where it does not, a killed write may
    // leave a named temporary, so the check for none is skipped and only the next write's clean-up
    // is tested.
    const int unnamed = ::open(".", O_TMPFILE | O_WRONLY, 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"test3.prg"}) << "a temporary is left";
    }
    // The size limit held only in the child, so the same large form can be written here.
    ASSERT_EQ(writeClipperProgram(form, programFileName, testClock), ProgramWrite::written);
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"test3.prg"});
}

// Only this program's own temporaries, only the current user's, only in the
// program's directory, and none a running write may hold; a person's hidden
// files that look like temporaries, however old, never.
TEST_F(ClipperProgram, TheNextWriteRemovesOnlyItsOwnLeftTemporaries) {
    auto anHourOld = [](const fs::path& p) { ASSERT_TRUE(backdateFile(p, 3600)) << p; };
    auto make = [&](const fs::path& p) {
        std::ofstream(p, std::ios::binary) << "left";
        anHourOld(p);
    };
    // The pattern is the prefix, sixteen letters or digits, then ".tmp"; both names fit it, and
    // both are an hour old.
    const char* const removed[] = {".rovavororo-Ab12Cd34Ef56Gh78.tmp",
                                   ".rovavororo-zzzzzzzzzzzzzzzz.tmp"};
    // Near misses that must stay: other prefixes, and one of the right prefix with only fifteen
    // characters. The last name fits the pattern fully and is spared only because of the lock
    // taken on it below.
    const char* const otherFiles[] = {".test3.prg.Ab12Cd", ".test3.prg.backup",
                                      ".test3.prg.v2copy", ".test3.prg.abcdef",
                                      ".other.prg.Ab12Cd", ".rovavororo-Ab12Cd34Ef56Gh7.tmp",
                                      "test3.prg.Ab12Cd",  ".rovavororo-InUse00000000000.tmp"};
    for (const char* n : removed)
        make(n);
    // The first two names fit the pattern too, but are made below as a directory and a symbolic
    // link, so a match by name alone would wrongly take them.
    std::vector<std::string> kept = {".rovavororo-Directory0000000.tmp",
                                     ".rovavororo-Link000000000000.tmp", "sub"};
    for (const char* n : otherFiles) {
        make(n);
        kept.push_back(n);
    }
    fs::create_directory(".rovavororo-Directory0000000.tmp");
    fs::create_symlink("test3.prg.Ab12Cd", ".rovavororo-Link000000000000.tmp");
    anHourOld(".rovavororo-Directory0000000.tmp");
    anHourOld(".rovavororo-Link000000000000.tmp");
    fs::create_directory("sub");
    make("sub/.rovavororo-Ab12Cd34Ef56Gh78.tmp");
    // Only root can give a file to another user, so the foreign temporary is tried only then.
    if (::geteuid() == 0) {
        make(".rovavororo-Nobody0000000000.tmp");
        ASSERT_EQ(::chown(".rovavororo-Nobody0000000000.tmp", 65534, 65534), 0);
        kept.push_back(".rovavororo-Nobody0000000000.tmp");
    }
    // Held as a running write holds its temporary.
    const int inUse = ::open(".rovavororo-InUse00000000000.tmp", O_RDONLY);
    ASSERT_GE(inUse, 0);
    // flock belongs to the open file, not the process, so this lock stands in the way even of the
    // writer running in this same process. It must be held until the write has returned.
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    const Form form = testForm();
    ASSERT_EQ(writeClipperProgram(form, programFileName, testClock), ProgramWrite::written);
    ::close(inUse);
    kept.push_back("test3.prg");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(dir_), kept);
    EXPECT_TRUE(fs::exists("sub/.rovavororo-Ab12Cd34Ef56Gh78.tmp"));
}

TEST_F(ClipperProgram, AWriteProtectedDiskLeavesTheOldProgram) {
    SmallFileSystem disk(32 * 1024);
    const fs::path program = disk.path() / "test3.prg";
    std::ofstream(program, std::ios::binary) << oldProgram;
    // The old program is put in place before this, since afterwards nothing could be written
    // there.
    if (!disk.makeReadOnly()) GTEST_SKIP() << "no read-only place can be made here";
    const Form form = testForm();
    EXPECT_EQ(writeClipperProgram(form, program.c_str(), testClock), ProgramWrite::cannotCreate);
    EXPECT_EQ(fileBytes(program), oldProgram);
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"test3.prg"});
}

TEST_F(ClipperProgram, TheNewProgramTakesTheOldOnesPlaceAndPermissions) {
    const Form form = testForm();
    struct Case {
        const char* what;
        // Mode none doubles as the mark for "no old file", so a case cannot ask for a file that
        // really has mode 000.
        fs::perms before; // none: no old file
        bool link;        // test3.prg links to real.prg
    } cases[] = {
        {"no old file", fs::perms::none, false},
        {"an old file of mode 640", fs::perms(0640), false},
        {"an old file of mode 604", fs::perms(0604), false},
        {"a link to the program", fs::perms(0644), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& n : namesIn(dir_))
            fs::remove(dir_ / n);
        // In the link case the old bytes and the permissions belong to real.prg, and the checks
        // below look there.
        const fs::path file = c.link ? "real.prg" : programFileName;
        if (c.before != fs::perms::none) {
            std::ofstream(file, std::ios::binary) << oldProgram;
            fs::permissions(file, c.before);
        }
        if (c.link) fs::create_symlink("real.prg", programFileName);
        ASSERT_EQ(writeClipperProgram(form, programFileName, testClock), ProgramWrite::written);
        EXPECT_EQ(fileBytes(programFileName), committed("form_portrait.prg"));
        // The link must survive with the new program behind it; a writer that replaced the name
        // itself would turn it into a regular file.
        EXPECT_EQ(fs::is_symlink(programFileName), c.link);
        if (c.before != fs::perms::none) {
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, c.before);
        } else {
            // umask can only be read by setting it, so it is set to 0 and put back at once. With a
            // mask of 022 a new file is expected to have 0666 & ~022 = 0644.
            const mode_t mask = umask(0);
            umask(mask);
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0666 & ~mask));
        }
        std::vector<std::string> expected = {"test3.prg"};
        if (c.link) expected.insert(expected.begin(), "real.prg");
        EXPECT_EQ(namesIn(dir_), expected);
    }
}

TEST_F(ClipperProgram, APositionThatIsNotANumberIsNeverWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        int object; // of the test form: 0 box, 1 circle, 2 line, 4 text
        // A pointer to member lets each row name the edge to spoil: the third row sets
        // objects[2].right, the first line's right edge, to infinity.
        float FormObject::*field;
        float value;
        ProgramWrite expected;
    } cases[] = {
        {"a box's left", 0, &FormObject::left, nan, ProgramWrite::positionNotFinite},
        {"a box's bottom", 0, &FormObject::bottom, -inf, ProgramWrite::positionNotFinite},
        {"a line's right", 2, &FormObject::right, inf, ProgramWrite::positionNotFinite},
        {"a text's top", 4, &FormObject::top, nan, ProgramWrite::positionNotFinite},
        {"a text's right, not written", 4, &FormObject::right, nan, ProgramWrite::written},
        {"a circle's, not written", 1, &FormObject::top, inf, ProgramWrite::written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back each round, since a case that succeeds replaces it.
        std::ofstream(programFileName, std::ios::binary) << oldProgram;
        Form form = testForm();
        form.objects[c.object].*c.field = c.value;
        EXPECT_EQ(writeClipperProgram(form, programFileName, testClock), c.expected);
        if (c.expected == ProgramWrite::written) {
            // An edge the program does not use may hold anything: the output is the same, byte for
            // byte, as for the untouched form.
            EXPECT_EQ(fileBytes(programFileName), committed("form_portrait.prg"));
        } else {
            EXPECT_EQ(fileBytes(programFileName), oldProgram);
        }
        // A refused form must leave no temporary either, only the program.
        EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"test3.prg"});
    }
}

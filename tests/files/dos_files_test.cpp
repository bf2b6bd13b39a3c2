// Listings, whole-file reads and the current directory in DOS notation over a
// scratch directory tree: 8.3 names and aliases that resolve back, the DOS
// wildcard rules, the entry fields, drives and paths, and the host oddities
// that must be listed or skipped without harm.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kit/dos_services.h"
#include "kit/kit.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// Builds a small tree of files, directories and host oddities in a temporary current directory,
// then checks how the DOS-style services list, open and name what is in it. Expected listings go
// through names(), which gathers what find() returns from the two-step count-and-fill search,
// while shortName() and dosPath() judge whether results have DOS form. Absolute DOS paths come
// from here(), which builds on the directory text saved during setup, so later changes of the
// current directory do not affect it. Tests that change directory or add files work on top of the
// common tree, so their expected names depend on what setup put there.
class DosFiles : public ::testing::Test {
  protected:
    // The relative create_directory calls need the scratch directory to be current already; it is,
    // because the scratch member is constructed before SetUp runs.
    void SetUp() override {
        fs::create_directory("FORMS");
        fs::create_directory("Sub Dir");
        fs::create_directory("forms2");
        scratch.write("readme.txt", "hello\r\n");
        scratch.write("ROMAN.FNT", std::string(300, 'r'));
        scratch.write("Long Name.txt", "long one");
        scratch.write("longname2.txt", "long two");
        scratch.write("archive.tar.gz", "gz");
        scratch.write("NOEXT", "");
        scratch.write(".hidden", "h");
        scratch.write("FORMS/INNER.DOC", "inner");
        // The link's target does not exist, and the pipe below has no writer, so an ordinary
        // blocking open for reading would wait forever. Both stand for entries that a listing must
        // leave out and a load must refuse.
        fs::create_symlink("nowhere", scratch.path() / "dangling");
        mkfifo((scratch.path() / "pipe").c_str(), 0600);
        // A fatal failure here keeps the test body from running, so no test builds absolute paths
        // from an empty cwd.
        ASSERT_EQ(dosGetCwd(cwd, sizeof cwd), 0);
    }

    ScratchDirectory scratch;
    char cwd[256] = {};

    // Adds one backslash itself, so rest must start without one. The result is absolute and stays
    // valid after a test has changed the current directory.
    std::string here(const std::string& rest) const { return std::string(cwd) + "\\" + rest; }
};

// Asks for the count with no buffer, then fills a vector of exactly that size and expects the same
// count again. A negative result becomes an empty vector, so a failed search and one without
// matches look alike to the callers.
std::vector<FileEntry> find(const std::string& pattern) {
    const int16 n = kitFindFiles(pattern.c_str(), nullptr, 0);
    std::vector<FileEntry> entries(static_cast<size_t>(std::max<int16>(n, 0)));
    if (n > 0) {
        EXPECT_EQ(kitFindFiles(pattern.c_str(), entries.data(), n), n);
    }
    return entries;
}

// A set loses order and duplicates, so a name listed twice would pass unnoticed here; the tests
// for unique names walk find() directly instead.
std::set<std::string> names(const std::string& pattern) {
    std::set<std::string> out;
    for (const FileEntry& e : find(pattern))
        out.insert(e.fileName);
    return out;
}

using Names = std::set<std::string>;

// A name DOS can hold: 1 to 8 characters, optionally a dot and 1 to 3 more, in
// capitals, digits and the few signs DOS allows.
bool shortName(const std::string& n) {
    auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::strchr("_~!#$%&'()@^`{}-", c) != nullptr;
    };
    // Splits at the first dot. A second dot lands in ext and fails the character check: A.B.C
    // gives the base A and the extension B.C, which is short enough but holds a dot. Without any
    // dot, npos makes base the whole name.
    const size_t dot = n.find('.');
    const std::string base = n.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : n.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    // Refuses a name that ends in its dot, which would otherwise pass as one with an empty
    // extension.
    if (dot != std::string::npos && ext.empty()) return false;
    return std::all_of(base.begin(), base.end(), allowed) &&
           std::all_of(ext.begin(), ext.end(), allowed);
}

// C:\ followed by short names separated by backslashes.
bool dosPath(const std::string& p) {
    if (p.rfind("C:\\", 0) != 0) return false;
    size_t start = 3;
    while (start < p.size()) {
        size_t end = p.find('\\', start);
        if (end == std::string::npos) end = p.size();
        if (!shortName(p.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// The two long names both shorten to LONGNA and are told apart by number. The exact comparison
// also proves that .hidden, the dangling link and the pipe are left out.
TEST_F(DosFiles, ListingShowsCapitalShortNamesAndAliases) {
    EXPECT_EQ(names("*.*"),
              (Names{".", "..", "FORMS", "FORMS2", "SUBDIR~1", "README.TXT", "ROMAN.FNT",
                     "LONGNA~1.TXT", "LONGNA~2.TXT", "ARCHIV~1.GZ", "NOEXT"}));
}

TEST_F(DosFiles, WildcardsFollowTheDosRules) {
    struct Case {
        const char* pattern;
        Names expected;
    };
    // A '?' may stand for a blank past the end of a name, so FORMS? also finds FORMS. The reverse
    // does not hold: ROMAN.F? covers two characters of the extension FNT, and the T left over
    // rules the file out.
    const Case cases[] = {
        {"*", {".", "..", "FORMS", "FORMS2", "SUBDIR~1", "NOEXT"}}, // no extension only
        {"*.", {".", "..", "FORMS", "FORMS2", "SUBDIR~1", "NOEXT"}},
        {"*.txt", {"README.TXT", "LONGNA~1.TXT", "LONGNA~2.TXT"}},
        {"*.fnt", {"ROMAN.FNT"}}, // no directories, no ".."
        {"r*.*", {"README.TXT", "ROMAN.FNT"}},
        {"READ*E.TXT", {"README.TXT"}}, // what follows '*' in a field is ignored
        {"?OMAN.FNT", {"ROMAN.FNT"}},
        {"ROMAN.F?", {}}, // '?' matches one character or a blank
        {"ROMAN.FN?", {"ROMAN.FNT"}},
        {"FORMS?", {"FORMS", "FORMS2"}},
        {"roman.fnt", {"ROMAN.FNT"}}, // a plain name, any case
        {"longna~1.txt", {"LONGNA~1.TXT"}},
        {"nothing.*", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.pattern), c.expected) << c.pattern;
}

TEST_F(DosFiles, AliasesAndAnyCaseResolveBackToTheHostFiles) {
    char buffer[64];
    struct Case {
        const char* path;
        const char* content;
    };
    const Case cases[] = {
        {"LONGNA~1.TXT", "long one"},    {"longna~2.txt", "long two"},
        {"README.TXT", "hello\r\n"},     {"ReadMe.Txt", "hello\r\n"},
        {"FORMS\\INNER.DOC", "inner"},   {"forms\\..\\FORMS\\.\\inner.doc", "inner"},
        {"C:FORMS\\INNER.DOC", "inner"}, {"Long Name.txt", "long one"}, // the host's own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Zeroed before each load so that EXPECT_STREQ finds a terminator after the loaded bytes
        // and no remains of a longer earlier file.
        std::memset(buffer, 0, sizeof buffer);
        const int32 n = kitLoadFile(c.path, buffer, sizeof buffer);
        EXPECT_EQ(n, static_cast<int32>(std::strlen(c.content)));
        EXPECT_STREQ(buffer, c.content);
    }
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(kitLoadFile(here("longna~1.txt").c_str(), buffer, sizeof buffer), 8);
    // Goes into a directory by its alias and out again by "..", so the alias must resolve in the
    // middle of a path too. The 7 is the length of hello with its carriage return and line feed.
    EXPECT_EQ(kitLoadFile(here("SUBDIR~1\\..\\README.TXT").c_str(), buffer, sizeof buffer), 7);
}

TEST_F(DosFiles, LoadFileRefusesWhatIsNotAPlainFile) {
    char buffer[16];
    const char* refused[] = {
        "FORMS", "pipe", "dangling", "absent.txt", "*.TXT", "A:README.TXT", "NOSUCH\\README.TXT",
        ".",     "..",   ""};
    // Zero and negative results both count as a refusal, so the checks do not tie the function to
    // one error value.
    for (const char* path : refused)
        EXPECT_LE(kitLoadFile(path, buffer, sizeof buffer), 0) << path;
    EXPECT_LE(kitLoadFile("README.TXT", buffer, 0), 0);
    EXPECT_LE(kitLoadFile("README.TXT", nullptr, 16), 0);
    // A buffer shorter than the file takes what fits.
    EXPECT_EQ(kitLoadFile("ROMAN.FNT", buffer, 10), 10);
    EXPECT_EQ(kitLoadFile("NOEXT", buffer, sizeof buffer), 0); // empty file: nothing read
}

TEST_F(DosFiles, EntryFieldsComeFromTheHost) {
    // 3 February 2001, 04:05:06 local time.
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 101 and 1 mean February 2001.
    t.tm_year = 101;
    t.tm_mon = 1;
    t.tm_mday = 3;
    t.tm_hour = 4;
    t.tm_min = 5;
    t.tm_sec = 6;
    // Lets mktime work out whether daylight saving time applies, so the local hour stays 4 in any
    // time zone.
    t.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
    ASSERT_EQ(utimes("ROMAN.FNT", times), 0);
    std::tm old = t;
    old.tm_year = 70;
    const timeval oldTimes[2] = {{std::mktime(&old), 0}, {std::mktime(&old), 0}};
    ASSERT_EQ(utimes("readme.txt", oldTimes), 0);

    FileEntry e;
    ASSERT_EQ(kitFindFiles("ROMAN.FNT", &e, 1), 1);
    EXPECT_EQ(e.fileSize, 300u);
    EXPECT_EQ(e.fileAttributes, 0);
    // A DOS date packs the years since 1980 above four bits of month and five of day: 2001 gives
    // 21, so the value is 10752 + 64 + 3 = 10819. The time below holds seconds in steps of two, so
    // 6 seconds become 3.
    EXPECT_EQ(e.fileDate, (21 << 9) | (2 << 5) | 3);
    EXPECT_EQ(e.fileTime, (4 << 11) | (5 << 5) | 3);
    ASSERT_EQ(kitFindFiles("README.TXT", &e, 1), 1);
    EXPECT_EQ(e.fileDate, (0 << 9) | (1 << 5) | 1); // before 1980: its first day
    ASSERT_EQ(kitFindFiles("FORMS", &e, 1), 1);
    EXPECT_EQ(e.fileAttributes, 0x10);
    EXPECT_EQ(e.fileSize, 0u);
    ASSERT_EQ(kitFindFiles("..", &e, 1), 1);
    EXPECT_EQ(e.fileAttributes, 0x10);
    EXPECT_STREQ(e.fileName, "..");
}

TEST_F(DosFiles, CountIsAllMatchesWhateverFits) {
    FileEntry entries[3];
    // Marks the entries with a letter Z, which starts none of the three matching names, so a
    // changed first byte proves that an entry was written.
    for (FileEntry& e : entries)
        e.fileName[0] = 0x5A;
    EXPECT_EQ(kitFindFiles("*.TXT", entries, 2), 3);
    EXPECT_NE(entries[1].fileName[0], 0x5A);
    EXPECT_EQ(entries[2].fileName[0], 0x5A); // beyond max: untouched
    // Without a buffer the maximum must be ignored and the matches merely counted; find() relies
    // on such a counting call.
    EXPECT_EQ(kitFindFiles("*.TXT", nullptr, 5), 3);
    EXPECT_EQ(kitFindFiles("*.TXT", entries, 0), 3);
}

TEST_F(DosFiles, DrivesAndPaths) {
    struct Case {
        std::string pattern;
        Names expected;
    };
    const Names inner = {".", "..", "INNER.DOC"};
    // The same directory is reached relative, with forward slashes, by drive letter in either case
    // and by absolute path. The empty results come from drives and directories that cannot be
    // opened, and from C: and FORMS\, which end without a pattern.
    const Case cases[] = {
        {"FORMS\\*.*", inner},
        {"forms/*.*", inner},
        {"C:FORMS\\*.*", inner},
        {here("FORMS\\*.*"), inner},
        {"c" + here("FORMS\\*.*").substr(1), inner},
        {here("FORMS\\..\\FORMS\\*.*"), inner},
        {here("FORMS\\\\*.*"), inner}, // a doubled separator is one
        {"A:*.*", {}},
        {"D:\\*.*", {}},
        {"NOSUCH\\*.*", {}},
        {"FORM?\\*.*", {}}, // no wildcards in directories
        {"ROMAN.FNT\\*.*", {}},
        {"C:", {}},
        {"FORMS\\", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.pattern), c.expected) << c.pattern;
}

TEST_F(DosFiles, TheRootHasNoDotEntriesAndDotDotStaysThere) {
    const Names root = names("C:\\*.*");
    EXPECT_EQ(root.count("."), 0u);
    EXPECT_EQ(root.count(".."), 0u);
    // Shows that the listing really is the host's root, and so needs a host with a /tmp directory.
    EXPECT_EQ(root.count("TMP"), 1u);
    EXPECT_EQ(names("C:\\..\\..\\*.*"), root);
    EXPECT_EQ(names("\\..\\*.*"), root);
    // Ten steps up are meant to exceed the depth of the scratch directory; the surplus ones must
    // stay at the root.
    EXPECT_EQ(names(here("..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\*.*")), root);
}

TEST_F(DosFiles, CurrentDirectoryInDosNotationResolvesBack) {
    EXPECT_TRUE(dosPath(cwd)) << cwd;
    fs::current_path("Sub Dir");
    char sub[256];
    ASSERT_EQ(dosGetCwd(sub, sizeof sub), 0);
    EXPECT_EQ(std::string(sub), here("SUBDIR~1"));
    scratch.write("Sub Dir/x.txt", "x");
    // The pattern is absolute, so this proves that the reported directory text itself leads back
    // to the host directory with a blank in its name.
    EXPECT_EQ(names(std::string(sub) + "\\*.TXT"), (Names{"X.TXT"}));
    fs::current_path("/");
    ASSERT_EQ(dosGetCwd(sub, sizeof sub), 0);
    EXPECT_STREQ(sub, "C:\\");
    // A buffer too short is refused, as getcwd does.
    fs::current_path(scratch.path());
    char tiny[4] = "xyz";
    EXPECT_NE(dosGetCwd(tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "");
}

TEST_F(DosFiles, HostOdditiesAreListedAsDosNamesOrSkipped) {
    // Names DOS cannot hold, a case clash, a name with only dots and blanks.
    scratch.write("na\xC3\xAFve.txt", "1"); // one character of two bytes, one '_'
    scratch.write("bad*name?.c", "2");
    scratch.write("a.b.c", "3");
    scratch.write("Readme.TXT", "4"); // clashes with readme.txt in capitals
    scratch.write(". .", "5");
    fs::create_directory("locked");
    fs::permissions("locked", fs::perms::none);

    std::set<std::string> seen;
    for (const FileEntry& e : find("*.*")) {
        const std::string n = e.fileName;
        // The dot entries are legitimate but have an empty base, so shortName() would refuse them.
        if (n == "." || n == "..") continue;
        EXPECT_TRUE(shortName(n)) << n;
        EXPECT_TRUE(seen.insert(n).second) << "twice: " << n;
    }
    // A replaced or dropped character calls for a numbered alias even when the name is short:
    // a.b.c loses its inner dot and becomes AB~1.C.
    EXPECT_EQ(seen.count("NA_VE~1.TXT"), 1u);
    EXPECT_EQ(seen.count("BAD_NA~1.C"), 1u);
    EXPECT_EQ(seen.count("AB~1.C"), 1u);
    EXPECT_EQ(seen.count("README~1.TXT"), 1u);
    EXPECT_EQ(seen.count("LOCKED"), 1u);
    for (const char* skipped : {"DANGLING", "PIPE", "HIDDEN~1"})
        EXPECT_EQ(seen.count(skipped), 0u) << skipped;

    // Each alias still reaches its own file.
    char buffer[8] = {};
    // Of two spellings, the one first in host order keeps the plain name.
    EXPECT_EQ(kitLoadFile("README.TXT", buffer, sizeof buffer), 1);
    // Capitals sort before small letters in host order, so Readme.TXT comes before readme.txt and
    // keeps README.TXT. The contents tell them apart: 4 for the new file, hello for the one from
    // setup.
    EXPECT_EQ(buffer[0], '4');
    EXPECT_EQ(kitLoadFile("README~1.TXT", buffer, sizeof buffer), 7);
    EXPECT_EQ(buffer[0], 'h');
    EXPECT_EQ(kitLoadFile("NA_VE~1.TXT", buffer, sizeof buffer), 1);
    EXPECT_EQ(buffer[0], '1');
    // An unreadable directory lists nothing, not even "." and "..". Root reads
    // every directory, so as root the search runs as nobody in a child.
    auto lockedCount = [] { return kitFindFiles("LOCKED\\*.*", nullptr, 0); };
    if (geteuid() != 0) {
        EXPECT_EQ(lockedCount(), 0);
    } else {
        // The scratch directory must be open to other users, or the child could fail to reach
        // LOCKED at all and the check would prove nothing about its own permissions.
        fs::permissions(scratch.path(), fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
        const ChildResult r = runInChild([&] {
            // The group has to change first, because after setuid the process may no longer change
            // it. Exit status 100 marks a failed switch; otherwise the status is the count, so 0
            // means that nothing was listed.
            if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(100);
            std::_Exit(lockedCount());
        });
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

TEST_F(DosFiles, TwentyThousandCollidingNamesGetUniqueShortNamesThatResolveBack) {
    fs::create_directory("many");
    // Stays below 32767, the most that the int16 count of a search can hold. Numbers of five
    // digits leave two letters before the tilde, so the shared beginning must shrink as the
    // numbers grow.
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        scratch.write("many/Colliding name " + std::to_string(i) + ".txt", std::to_string(i));
    const std::vector<FileEntry> entries = find("MANY\\*.TXT");
    ASSERT_EQ(entries.size(), static_cast<size_t>(count));
    std::set<std::string> seen;
    for (const FileEntry& e : entries) {
        EXPECT_TRUE(shortName(e.fileName)) << e.fileName;
        EXPECT_TRUE(seen.insert(e.fileName).second) << "twice: " << e.fileName;
    }
    // Alias number n belongs to the n-th host name in host order; a few of
    // them, each read back from its own file.
    std::vector<std::string> hostOrder;
    for (int i = 0; i < count; ++i)
        hostOrder.push_back("Colliding name " + std::to_string(i) + ".txt");
    // Plain byte order, not numeric order: the dot sorts before the digits, so the names run 0, 1,
    // 10, 100, and alias number 3 belongs to the file numbered 10.
    std::sort(hostOrder.begin(), hostOrder.end());
    // Samples five entries, at 0, 4999, 9998, 14997 and 19996, because reading back all 20000 is
    // not needed to show the rule.
    for (size_t i = 0; i < entries.size(); i += 4999) {
        const std::string alias = entries[i].fileName;
        SCOPED_TRACE(alias);
        const size_t n = std::stoul(alias.substr(alias.find('~') + 1));
        ASSERT_GE(n, 1u);
        ASSERT_LE(n, hostOrder.size());
        const std::string& host = hostOrder[n - 1];
        char buffer[8] = {};
        // One byte is held back so that the zeroed buffer stays terminated; the longest content is
        // five digits.
        ASSERT_GT(kitLoadFile(("many\\" + alias).c_str(), buffer, sizeof buffer - 1), 0);
        EXPECT_EQ(host, "Colliding name " + std::string(buffer) + ".txt");
    }
}

TEST_F(DosFiles, PathsLongerThanDosAllowsStillWork) {
    std::string host = ".";
    std::string dos;
    for (int i = 0; i < 12; ++i) {
        // The remainder keeps each directory name at exactly eight characters. Twelve levels with
        // their separators make 108 characters below the scratch directory.
        host += "/DEEPDIR" + std::to_string(i % 10);
        dos += "DEEPDIR" + std::to_string(i % 10) + "\\";
        fs::create_directory(host);
    }
    // Drops the leading "./", since write() takes a path below the scratch directory.
    scratch.write(host.substr(2) + "/END.TXT", "end");
    EXPECT_EQ(names(dos + "*.TXT"), (Names{"END.TXT"}));
    EXPECT_EQ(names(here(dos + "END.TXT")), (Names{"END.TXT"}));
    EXPECT_EQ(names(std::string(300, 'A') + "\\*.*"), Names{});
    fs::current_path(host);
    char text[80];
    // The buffer holds 79 characters and a terminator, fewer than the nested part alone needs. The
    // larger buffer then shows that the length of the path itself is no obstacle.
    EXPECT_NE(dosGetCwd(text, sizeof text), 0); // longer than 79 characters
    char wide[512];
    EXPECT_EQ(dosGetCwd(wide, sizeof wide), 0);
    EXPECT_EQ(names(std::string(wide) + "\\*.TXT"), (Names{"END.TXT"}));
}

} // namespace

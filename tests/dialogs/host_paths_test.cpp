// The host names selector's reading of typed paths, by the text alone:
// folding "." and ".." steps, and where a typed path puts the directory and
// what is left for the pattern or the name.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/host_paths.h"

TEST(HostPaths, FoldingKeepsAnAbsolutePathWithoutSteps) {
    const struct {
        const char* path;
        const char* folded;
    } cases[] = {
        {"/", "/"},           {"/a/b/../c", "/a/c"},
        {"/a/./b/", "/a/b/"}, {"//a//b", "/a/b"},
        {"/..", "/"},                             // the root's parent is the root
        {"/../a", "/a"},      {"/a/b/..", "/a/"}, // a last step leaves a directory
        {"/a/.", "/a/"},      {"/delivery notes/2026 spring/", "/delivery notes/2026 spring/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldHostPath(c.path), c.folded) << c.path;
}

TEST(HostPaths, ATypedPathMovesTheDirectoryAndLeavesItsLastPart) {
    const std::string dir = "/home/anna/";
    const struct {
        const char* typed;
        const char* dir;
        const char* last;
    } cases[] = {
        {"", "/home/anna/", ""},           {"p.rvf", "/home/anna/", "p.rvf"},
        {"sub/p", "/home/anna/sub/", "p"}, {"sub/", "/home/anna/sub/", ""},
        {"/etc/x", "/etc/", "x"},          {"/", "/", ""},
        {".", "/home/anna/", ""},          {"..", "/home/", ""},
        {"../*.rvf", "/home/", "*.rvf"},   {"a b/../c d.rvf", "/home/anna/", "c d.rvf"},
        {"sub/..", "/home/anna/", ""},
    };
    for (const auto& c : cases) {
        const TypedPath t = splitTypedPath(dir, c.typed);
        EXPECT_EQ(t.dir, c.dir) << c.typed;
        EXPECT_EQ(t.last, c.last) << c.typed;
    }
}

TEST(HostPaths, PatternsMatchCapitalsAndSmallLettersAlike) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.rvf", "invoice.rvf", true},         {"*.rvf", "INVOICE.RVF", true},
        {"*.rvf", "invoice.rvf.bak", false},    {"*.rvf", "delivery note 2.rvf", true},
        {"inv?ice*", "Invoice-2026.rvf", true}, {"[ab]*.rvf", "b.rvf", true},
        {"[ab]*.rvf", "c.rvf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesHostPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// Aliases for host names that DOS cannot hold: the numbered forms as the
// numbers grow, real 8.3 names that stand in the way, and a million names
// that all begin alike still getting unique 8.3 names.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "kit/dos_names.h"

namespace {

std::vector<HostEntry> entriesOf(const std::vector<std::string>& sortedNames) {
    std::vector<HostEntry> entries;
    entries.reserve(sortedNames.size());
    for (const std::string& n : sortedNames)
        entries.push_back({n, ""});
    assignDosNames(entries);
    return entries;
}

// Host names "aaaaaaaa000000.txt" ... in host order; all clean to AAAAAAAA.TXT.
std::vector<std::string> collidingNames(size_t count) {
    std::vector<std::string> names;
    names.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string digits = std::to_string(i);
        names.push_back("aaaaaaaa" + std::string(7 - digits.size(), '0') + digits + ".txt");
    }
    return names;
}

TEST(DosNames, NumberedAliasesShortenTheirPrefixAsTheNumberGrows) {
    const std::vector<HostEntry> e = entriesOf(collidingNames(100001));
    struct Case {
        size_t index;
        const char* alias;
    };
    const Case cases[] = {
        {0, "AAAAAA~1.TXT"},      {8, "AAAAAA~9.TXT"},     {9, "AAAAA~10.TXT"},
        {98, "AAAAA~99.TXT"},     {99, "AAAA~100.TXT"},    {999, "AAA~1000.TXT"},
        {9999, "AA~10000.TXT"},   {99998, "AA~99999.TXT"}, {99999, "A~100000.TXT"},
        {100000, "A~100001.TXT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(e[c.index].dosName, c.alias) << c.index;
}

TEST(DosNames, RealShortNamesKeepTheirNameAndAliasesStepAroundThem) {
    // Sorted by host name, as a listing hands them over.
    const std::vector<HostEntry> e =
        entriesOf({"LONGNA~2.TXT", "Long Name A.txt", "Long Name B.txt", "README.TXT", "Readme.txt",
                   "longna~1.txt"});
    const std::vector<std::string> expected = {"LONGNA~2.TXT", "LONGNA~3.TXT", "LONGNA~4.TXT",
                                               "README.TXT",   "README~1.TXT", "LONGNA~1.TXT"};
    ASSERT_EQ(e.size(), expected.size());
    for (size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(e[i].dosName, expected[i]) << e[i].hostName;
}

TEST(DosNames, AMillionCollidingNamesStayUniqueAndShort) {
    // 999,999 numbered aliases exist for one first letter and extension; the
    // names after them take the spare form.
    const size_t count = 1000100;
    const std::vector<HostEntry> e = entriesOf(collidingNames(count));
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    size_t bad = 0, twice = 0;
    for (const HostEntry& x : e) {
        bad += !validShortName(x.dosName);
        twice += !seen.insert(x.dosName).second;
    }
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(twice, 0u);
    EXPECT_EQ(e[999998].dosName, "A~999999.TXT");
    EXPECT_EQ(e[999999].dosName, "~0000000.TXT");
    EXPECT_EQ(e[count - 1].dosName, "~000002S.TXT"); // spare number 100, 2S in base 36
}

} // namespace

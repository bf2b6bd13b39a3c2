// The host's names on the screen and typed screen text back: what the code
// page has shows as its byte, anything else as one '?', and a name made of
// the code page's characters comes back as it was.
#include <gtest/gtest.h>

#include <string>

#include "kit/host_text.h"

TEST(HostText, NamesShowInTheScreensCharacters) {
    const struct {
        std::string host, shown;
        bool exactly;
    } cases[] = {
        {"delivery note 2.rvf", "delivery note 2.rvf", true},
        {"caf\xc3\xa9.rvf", "caf\x82.rvf", true},  // é, the code page's 0x82
        {"\xc2\xa0", "\xff", true},                // no-break space, its last byte
        {"\xe6\x97\xa5\xe6\x9c\xac", "??", false}, // two characters it lacks
        {"a?b", "a?b", true},                      // a '?' of the name's own
        {"\xff\xfe", "??", false},                 // no UTF-8 at all
        {"\xc0\xae", "??", false},                 // an overlong '.'
        {"\xed\xa0\x80", "???", false},            // a surrogate
        {"\xe2\x82", "??", false},                 // cut short
        {"\x01\x7f", "\x01\x7f", true},            // control bytes as they are
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screenText(c.host), c.shown) << c.host;
        EXPECT_EQ(shownExactly(c.host), c.exactly) << c.host;
    }
}

TEST(HostText, EveryScreenByteGoesToTheHostAndBack) {
    for (int b = 1; b < 256; ++b) {
        const std::string screen(1, static_cast<char>(b));
        EXPECT_EQ(screenText(hostText(screen)), screen) << b;
    }
    EXPECT_EQ(hostText("caf\x82"), "caf\xc3\xa9");
}

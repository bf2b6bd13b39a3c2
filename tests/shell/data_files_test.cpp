// The documents shipped in data/: plain text the viewer can show as it is,
// every line ended by CR LF and narrow enough for its text area; the About
// document gives the address the maker's box shows.
#include <fstream>
#include <iterator>

#include "menus/maker_box.h"
#include "tests/shell/shell_fixture.h"

namespace {

TEST(DataFiles, DocumentsArePlainCrLfTextThatFitsTheViewer) {
    for (const char* name : {"vrnhelp.doc", "vrndemo.doc"}) {
        SCOPED_TRACE(name);
        std::ifstream in(dataDirectory() / name, std::ios::binary);
        ASSERT_TRUE(in) << "missing";
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n"); // the last line is shown too
        EXPECT_LT(text.size() + 100, 65536u);            // one viewer buffer
        size_t lineStart = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == '\r') {
                ASSERT_LT(i + 1, text.size());
                EXPECT_EQ(text[i + 1], '\n') << "at byte " << i;
                // 52 characters of the built-in font fill the text area.
                EXPECT_LE(i - lineStart, 51u) << text.substr(lineStart, i - lineStart);
                lineStart = i + 2;
                ++i;
                continue;
            }
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << int{c} << " at " << i;
        }
    }
}

TEST(DataFiles, TheAboutDocumentGivesTheMakersBoxAddress) {
    std::ifstream in(dataDirectory() / "vrndemo.doc", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Street, city and telephone, each a whole line of the document.
    for (int line = 1; line <= 3; ++line)
        EXPECT_NE(text.find(std::string("\r\n") + makerLines[line] + "\r\n"), std::string::npos)
            << makerLines[line];
}

} // namespace

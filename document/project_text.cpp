// Every byte maps to its own character (0 to U+0000, the control bytes to the
// PC's pictures), so the mapping is one to one and a text comes back as it
// was, quotes and control bytes included.
#include "document/project_text.h"

#include <array>
#include <utility>

#include "kit/code_page_437.h"

namespace {

// The byte of a character, -1 for none; the table has every character of
// the code page once.
int byteOf(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    for (int b = 0; b < 256; ++b)
        if (codePage437[static_cast<std::size_t>(b)] == c) return b;
    return -1;
}

} // namespace

std::string textToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        appendUtf8(out, codePage437[static_cast<unsigned char>(b)]);
    return out;
}

std::optional<std::string> textFromUtf8(std::string_view utf8, std::size_t* offset) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        char32_t c = lead;
        int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (more > 0) c = lead & (0x3F >> more);
        for (; more > 0 && i < utf8.size(); --more)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
        const int b = more == 0 ? byteOf(c) : -1;
        if (b < 0) {
            if (offset != nullptr) *offset = start;
            return std::nullopt;
        }
        out += static_cast<char>(b);
    }
    return out;
}

// Between the host's UTF-8 and the screen's code page 437; see host_text.h.
#include "kit/host_text.h"

#include <cstdint>

#include "kit/code_page_437.h"

namespace {

// The byte of a character, -1 for none. Below 128 the host's bytes are
// taken as they are, control bytes included, so that no name changes.
int byteOf(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (int b = 128; b < 256; ++b)
        if (codePage437[static_cast<std::size_t>(b)] == c) return b;
    return -1;
}

// The next character of valid UTF-8 at i (i moves past it), or -1 for a byte
// that starts none (i moves by one).
int32_t nextCharacter(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    const int more = (lead & 0xE0) == 0xC0   ? 1
                     : (lead & 0xF0) == 0xE0 ? 2
                     : (lead & 0xF8) == 0xF0 ? 3
                                             : -1;
    if (more < 0 || s.size() - i < static_cast<std::size_t>(more)) return -1;
    uint32_t c = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        const auto b = static_cast<uint8_t>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) return -1;
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    i += static_cast<std::size_t>(more);
    return static_cast<int32_t>(c);
}

} // namespace

std::string screenText(std::string_view host) {
    std::string out;
    out.reserve(host.size());
    for (std::size_t i = 0; i < host.size();) {
        const int32_t c = nextCharacter(host, i);
        const int b = c < 0 ? -1 : byteOf(static_cast<char32_t>(c));
        out += b < 0 || b == 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string hostText(std::string_view screen) {
    std::string out;
    out.reserve(screen.size());
    for (const char b : screen) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x80)
            out += b;
        else
            appendUtf8(out, codePage437[u]);
    }
    return out;
}

bool shownExactly(std::string_view host) {
    return hostText(screenText(host)) == host;
}

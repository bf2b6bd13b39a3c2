// The plain reader takes JSON by the same rules as the positioned reader's
// parser (whitespace, string escapes, UTF-8, the number grammar) and converts
// numbers to the same doubles: the decimal correctly rounded, except that an
// integer token is a whole number first, so "-0" is +0. Every value it is not
// sure of makes it give up rather than decide.
#include "document/project_plain_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "document/project_format.h"
#include "document/project_text.h"

namespace {

constexpr std::array<std::string_view, 4> rootFields = {"format", "version", "orientation",
                                                        "objects"};
constexpr std::array<std::string_view, 12> objectFields = {
    "kind", "left", "top",  "right",        "bottom",    "lineStyle",
    "fill", "text", "font", "charsPerInch", "pointSize", "emphasis"};

// The index of a field's name, -1 for a name that is not among them.
template <std::size_t n>
int fieldIndex(const std::array<std::string_view, n>& fields, std::string_view name) {
    // The index serves twice, as the field's bit in seen and as its case in the switch, so a
    // table's order and its switch must change together.
    for (std::size_t i = 0; i < n; ++i)
        if (fields[i] == name) return static_cast<int>(i);
    return -1;
}

// Reads forward in one pass, each method taking its piece and leaving at_ just past it. Apart from
// take, a false result ends the whole read, so at_ may then stand in the middle of a token and
// nothing is tried again from there.
class PlainReader {
  public:
    // The bytes are not copied, so they must outlive the reader and the views it hands out.
    explicit PlainReader(std::string_view bytes)
        : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    std::optional<Form> form() {
        Form form;
        // One bit a field: a set bit refuses a repeated field, and the final comparison refuses a
        // missing one, while the order of the fields stays free.
        unsigned seen = 0;
        const bool read = members([&](std::string_view name) {
            // The name is looked up before the value is read, because a value with escapes would
            // overwrite the scratch that the name may point into.
            const int field = fieldIndex(rootFields, name);
            if (field < 0 || (seen & (1u << field)) != 0) return false;
            seen |= 1u << field;
            std::string_view s;
            long long version = 0;
            int orientation = 0;
            switch (field) {
            case 0:
                return string(s) && s == projectFormatName;
            case 1:
                return whole(1, projectFormatVersion, version);
            case 2:
                if (!word(orientationNames.data(), orientationNames.size(), orientation))
                    return false;
                form.orientation =
                    orientation == 0 ? Orientation::landscape : Orientation::portrait;
                return true;
            // Only index 3, "objects", gets here: -1 was refused above.
            default:
                return objects(form.objects);
            }
        });
        blank();
        // All four fields give 1 + 2 + 4 + 8 = 15, which is (1u << 4) - 1. Blanks may follow the
        // closing brace, but any other byte makes the read fail.
        if (!read || at_ != end_ || seen != (1u << rootFields.size()) - 1) return std::nullopt;
        return form;
    }

  private:
    // ------------------------------------------------------------ structure

    // An object's members, each handed to member with the reader at its value.
    template <class Member> bool members(Member&& member) {
        if (!take('{')) return false;
        // An empty object passes here and is refused by the callers, whose seen is then still 0.
        if (take('}')) return true;
        do {
            blank();
            std::string_view name;
            // string expects to stand on the quote and skips no blanks itself, hence the blank
            // before it. After a comma a name is required, so {"a":1,} fails here.
            if (!string(name) || !take(':')) return false;
            blank();
            if (!member(name)) return false;
        } while (take(','));
        return take('}');
    }

    bool objects(std::vector<FormObject>& out) {
        if (!take('[')) return false;
        // An empty list is a form without objects. A comma before the bracket is refused, since
        // object then finds no brace.
        if (take(']')) return true;
        do {
            FormObject o;
            if (!object(o)) return false;
            out.push_back(std::move(o));
        } while (take(','));
        return take(']');
    }

    bool object(FormObject& o) {
        unsigned seen = 0;
        const bool read = members([&](std::string_view name) {
            const int field = fieldIndex(objectFields, name);
            if (field < 0 || (seen & (1u << field)) != 0) return false;
            seen |= 1u << field;
            int kind = 0;
            long long n = 0;
            std::string_view s;
            switch (field) {
            case 0:
                if (!word(kindNames.data(), kindNames.size(), kind)) return false;
                // word counts from 0 and the kinds from 1: "box" is index 0 and becomes 1, "text"
                // is index 3 and becomes 4.
                o.kind = static_cast<ObjectKind>(kind + 1);
                return true;
            case 1:
                return number(o.left);
            case 2:
                return number(o.top);
            case 3:
                return number(o.right);
            case 4:
                return number(o.bottom);
            case 5:
                if (!whole(0, static_cast<int>(LineStyle::pen8), n)) return false;
                o.lineStyle = static_cast<LineStyle>(n);
                return true;
            case 6:
                // Only the int16 range is checked here; the number is not compared with the fill
                // kinds that have names.
                if (!whole(std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max(), n))
                    return false;
                o.fillKind = static_cast<FillKind>(n);
                return true;
            case 7:
                // s may be a view of the scratch, so it is converted at once, before another
                // string is read.
                return string(s) && text(s, o.text);
            case 8:
                if (!whole(0, std::size(fontMetrics) - 1, n)) return false;
                o.fontIndex = static_cast<int16>(n);
                return true;
            case 9:
                return number(o.charsPerInch);
            case 10:
                return number(o.pointSize);
            default:
                return boolean(o.emphasis);
            }
        });
        // Twelve fields make 4095. An object without "emphasis" reaches only 2047 and is refused,
        // so no field silently keeps its default.
        return read && seen == (1u << objectFields.size()) - 1;
    }

    void blank() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }
    // c after blanks, taken.
    bool take(char c) {
        // The blanks stay skipped even when c is not there, but the other character is not taken,
        // so a caller can try for something else, as members does after looking for '}'.
        blank();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // ------------------------------------------------------------ values

    static bool text(std::string_view utf8, std::string& out) {
        // The limit applies to the converted text, not to its UTF-8 bytes, which may be more.
        std::optional<std::string> bytes = textFromUtf8(utf8);
        if (!bytes || bytes->size() > static_cast<std::size_t>(textLimit)) return false;
        out = std::move(*bytes);
        return true;
    }

    bool word(const char* const* names, std::size_t count, int& index) {
        std::string_view s;
        if (!string(s)) return false;
        for (std::size_t i = 0; i < count; ++i)
            if (s == names[i]) return index = static_cast<int>(i), true;
        return false;
    }

    bool boolean(bool& out) {
        // The remaining length is compared before the view is made, so it cannot run past the end.
        // What follows the literal is left to the caller: in "truex" the x is refused when a comma
        // or brace is expected.
        for (const std::string_view literal : {std::string_view("true"), std::string_view("false")})
            if (static_cast<std::size_t>(end_ - at_) >= literal.size() &&
                std::string_view(at_, literal.size()) == literal) {
                at_ += literal.size();
                out = literal[0] == 't';
                return true;
            }
        return false;
    }

    // A number by the JSON grammar; integer says it has neither fraction nor exponent.
    bool numberToken(std::string_view& token, bool& integer) {
        const char* start = at_;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_) return false;
        // A leading zero stands alone: "01" gives the token "0", and the 1 left behind is refused
        // by whatever reads next.
        if (*at_ == '0')
            ++at_;
        else if (!digits())
            return false;
        integer = true;
        if (at_ != end_ && *at_ == '.') {
            integer = false;
            ++at_;
            if (!digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integer = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
        }
        token = std::string_view(start, static_cast<std::size_t>(at_ - start));
        return true;
    }
    // One digit or more.
    bool digits() {
        const char* start = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9')
            ++at_;
        return at_ != start;
    }

    // A float field: finite and within the float's range, through the double.
    bool number(float& out) {
        std::string_view token;
        bool integer = false;
        if (!numberToken(token, integer)) return false;
        double d = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), d);
        // Out of the double's range either way: the positioned reader says so.
        if (error != std::errc() || end != token.data() + token.size()) return false;
        // An integer token is read as a whole number, and a whole zero has no sign.
        if (integer && !(d < 0) && !(d > 0)) d = 0;
        // The double must fit before it is narrowed: 1e39 is a fine double but above the largest
        // float, about 3.4e38, and casting it would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }

    bool whole(long long low, long long high, long long& out) {
        std::string_view token;
        bool integer = false;
        // The spelling counts, not the value: "1.0" and "1e0" are refused although both equal 1.
        if (!numberToken(token, integer) || !integer) return false;
        // out is written before the range is checked, so it means something only when the result
        // is true. A number too long for a long long comes back as an error.
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), out);
        return error == std::errc() && end == token.data() + token.size() && out >= low &&
               out <= high;
    }

    // ------------------------------------------------------------ strings

    // A string's characters; a view of the bytes where it has no escapes,
    // else of the reader's scratch, good until the next string.
    bool string(std::string_view& out) {
        // Runs in two stages: the first loop only moves over the bytes, so a string without
        // escapes is never copied; the first backslash leaves it for the second loop, which builds
        // the string in the scratch.
        if (at_ == end_ || *at_ != '"') return false;
        const char* start = ++at_;
        for (;;) {
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(at_++ - start));
                return true;
            }
            if (c == '\\') break;
            if (!character()) return false;
        }
        // Keeps what stood before the backslash and drops the previous string: for "ab\n" the
        // scratch starts as ab, and at_ is still on the backslash for the next loop.
        scratch_.assign(start, at_);
        for (;;) {
            if (at_ == end_) return false;
            if (*at_ == '"') {
                ++at_;
                out = scratch_;
                return true;
            }
            if (*at_ == '\\') {
                if (!escape()) return false;
                continue;
            }
            const char* from = at_;
            if (!character()) return false;
            scratch_.append(from, at_);
        }
    }

    // One unescaped character of a string: no control byte, UTF-8 as
    // Unicode allows it (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool character() {
        // Reads a byte unasked, so the caller must have checked that at_ is not at the end.
        const auto lead = static_cast<unsigned char>(*at_);
        if (lead < 0x80) {
            ++at_;
            return lead >= 0x20;
        }
        // These bounds hold for the second byte, where the odd leads are narrower: E0 needs A0 or
        // more (below is overlong), ED at most 9F (above are surrogates), F0 at least 90 and F4 at
        // most 8F. C0 and C1 could only begin overlong forms and fall through to the refusal.
        unsigned low = 0x80, high = 0xBF;
        std::ptrdiff_t more = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
            more = 1;
        else if (lead == 0xE0)
            more = 2, low = 0xA0;
        else if (lead == 0xED)
            more = 2, high = 0x9F;
        else if (lead >= 0xE1 && lead <= 0xEF)
            more = 2;
        else if (lead == 0xF0)
            more = 3, low = 0x90;
        else if (lead == 0xF4)
            more = 3, high = 0x8F;
        else if (lead >= 0xF1 && lead <= 0xF3)
            more = 3;
        else
            return false;
        // The character needs more + 1 bytes: E2 82 at the end of the input has 2 left with more =
        // 2, and is refused before anything past the end is read.
        if (end_ - at_ <= more) return false;
        for (std::ptrdiff_t i = 1; i <= more; ++i) {
            const auto c = static_cast<unsigned char>(at_[i]);
            if (c < low || c > high) return false;
            // From the third byte on, the full continuation range applies again.
            low = 0x80, high = 0xBF;
        }
        at_ += more + 1;
        return true;
    }

    bool escape() {
        ++at_;
        if (at_ == end_) return false;
        const char e = *at_++;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            scratch_ += e;
            return true;
        case 'b':
            scratch_ += '\b';
            return true;
        case 'f':
            scratch_ += '\f';
            return true;
        case 'n':
            scratch_ += '\n';
            return true;
        case 'r':
            scratch_ += '\r';
            return true;
        case 't':
            scratch_ += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t c = 0;
        if (!hex4(c) || (c >= 0xDC00 && c <= 0xDFFF)) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        utf8(c);
        return true;
    }

    bool hex4(std::uint32_t& out) {
        if (end_ - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *at_++;
            const int v = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            if (v < 0) return false;
            // Each digit moves the earlier ones up four bits: 00e9 goes 0, 0, 0xE, 0xE9.
            out = out << 4 | static_cast<std::uint32_t>(v);
        }
        return true;
    }

    // Appends c to the scratch as UTF-8; escape has already joined or refused surrogates. For
    // example, U+00E9 becomes C3 A9, U+20AC becomes E2 82 AC and U+1F600 becomes F0 9F 98 80.
    void utf8(std::uint32_t c) {
        const auto add = [&](std::uint32_t b) { scratch_ += static_cast<char>(b); };
        if (c < 0x80) {
            add(c);
        } else if (c < 0x800) {
            add(0xC0 | c >> 6);
            add(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            add(0xE0 | c >> 12);
            add(0x80 | (c >> 6 & 0x3F));
            add(0x80 | (c & 0x3F));
        } else {
            add(0xF0 | c >> 18);
            add(0x80 | (c >> 12 & 0x3F));
            add(0x80 | (c >> 6 & 0x3F));
            add(0x80 | (c & 0x3F));
        }
    }

    const char* at_;
    const char* end_;
    // Holds one string at a time, so a view of it must be used or copied before the next string
    // with an escape.
    std::string scratch_;
};

} // namespace

// Each call makes a fresh reader. The form's texts are strings of their own, so the result does
// not depend on bytes afterwards.
std::optional<Form> readPlainProject(std::string_view bytes) {
    return PlainReader(bytes).form();
}

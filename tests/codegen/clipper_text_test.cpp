// The generated program's text: the creation time, the string literals of
// texts, and whole files compared byte for byte with the committed ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "codegen/clipper_writer.h"
#include "editor/form_objects.h"

namespace {

// Takes the full year and a month from 1, and turns them into the offsets std::tm holds: 2026 and
// 12 become tm_year 126 and tm_mon 11. The weekday, 0 for Sunday, is stored as given and not
// worked out from the date, so the two may disagree.
std::tm makeTime(int year, int month, int day, int hour, int minute, int second, int weekday) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_wday = weekday;
    return t;
}

// A form made by hand, so the writer can be tested without the editor.
Form handMadeForm(std::vector<FormObject> objects,
                  Orientation pageOrientation = Orientation::portrait) {
    Form form;
    form.objects = std::move(objects);
    form.orientation = pageOrientation;
    return form;
}

// Sets only the kind, the corners and the line style; the other fields keep the defaults of
// FormObject.
FormObject shape(ObjectKind kind, float left, float top, float right, float bottom,
                 LineStyle style) {
    FormObject o;
    o.kind = kind;
    o.left = left;
    o.top = top;
    o.right = right;
    o.bottom = bottom;
    o.lineStyle = style;
    return o;
}

// The right and bottom edges are fillers, 1 and 0.25 past the corner, so a test names only the
// place and the text.
FormObject textAt(float left, float top, const char* text) {
    FormObject o = shape(ObjectKind::text, left, top, left + 1, top + 0.25f, LineStyle::thin);
    o.text = text;
    return o;
}

// Runs the writer into a temporary stream and returns every byte it wrote.
std::string generated(const Form& form, int* status = nullptr) {
    // tmpfile opens in binary update mode, so the CRLF line ends come back as written, and the
    // file is gone once closed.
    std::FILE* f = std::tmpfile();
    // A fixed time makes two runs on equal forms give equal bytes, which the whole-file
    // comparisons below rely on.
    std::tm created = makeTime(2026, 12, 7, 9, 5, 0, 1);
    int result = writeClipperText(f, form, &created);
    if (status) *status = result;
    std::string bytes;
    // A stream open for update must be repositioned between writing and reading; this also goes
    // back to the first byte.
    std::rewind(f);
    // c is an int so that a byte 0xFF is not mistaken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

// Looks beside this source file, by the path the compiler recorded, and reads in binary so CRLF
// survives. A file that cannot be opened gives an empty string, so callers must check for that.
std::string committed(const char* name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Reads back a Clipper expression of string literals and CHR(n) joined by
// " + "; nothing when it is not one.
std::optional<std::string> evaluateLiterals(const std::string& expr) {
    std::string value;
    std::size_t i = 0;
    for (;;) {
        // Being checked before each piece, this refuses both an empty expression and one that ends
        // in " + ".
        if (i >= expr.size()) return std::nullopt;
        char open = expr[i];
        // Only the bracket has a different closing character; each quote closes itself.
        char close = open == '[' ? ']' : open;
        if (expr.compare(i, 4, "CHR(") == 0) {
            std::size_t end = expr.find(')', i);
            if (end == std::string::npos) return std::nullopt;
            // For CHR(13) at i = 0, end is 6 and the two characters from 4 on are the number. What
            // stands between the parentheses must be a number, as std::stoi throws otherwise.
            value += static_cast<char>(std::stoi(expr.substr(i + 4, end - i - 4)));
            i = end + 1;
        } else {
            if (open != '"' && open != '\'' && open != '[') return std::nullopt;
            // The literal ends at the first closing delimiter, with no escapes. A text wrongly
            // written inside a delimiter it contains is therefore cut short here and fails the
            // comparison.
            std::size_t end = expr.find(close, i + 1);
            if (end == std::string::npos) return std::nullopt;
            value += expr.substr(i + 1, end - i - 1);
            i = end + 1;
        }
        // The end is only good right after a complete piece, so it is tested before another " + "
        // is asked for.
        if (i == expr.size()) return value;
        if (expr.compare(i, 3, " + ") != 0) return std::nullopt;
        i += 3;
    }
}

} // namespace

TEST(CreationTime, HasTheFixedFormWithATwoDigitDay) {
    // The last case gives 9 March 2026, a Monday, with weekday 0 and expects "Sun": the name comes
    // from tm_wday, not from the date.
    struct Case {
        std::tm time;
        const char* expected;
    } cases[] = {
        {makeTime(2026, 12, 7, 9, 5, 0, 1), "Mon Dec 07 09:05:00 2026\n"},
        {makeTime(1991, 12, 21, 9, 5, 0, 6), "Sat Dec 21 09:05:00 1991\n"},
        {makeTime(2000, 1, 1, 0, 0, 0, 6), "Sat Jan 01 00:00:00 2000\n"},
        {makeTime(2027, 7, 31, 23, 59, 59, 6), "Sat Jul 31 23:59:59 2027\n"},
        {makeTime(2026, 3, 9, 12, 30, 7, 0), "Sun Mar 09 12:30:07 2026\n"},
    };
    for (const Case& c : cases) {
        // 25 characters, the line feed among them, and the closing NUL fill the buffer exactly.
        char out[26];
        formatCreationTime(&c.time, out);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(std::strlen(out), 25u);
    }
}

TEST(CreationTime, StaysInItsBufferForFieldsOutOfRange) {
    // Year, month, day, time and weekday are all too large for their columns or name tables. Only
    // the length is checked, not what is written for them.
    std::tm odd = makeTime(12026, 14, 123, 99, 99, 99, 9);
    char out[26];
    formatCreationTime(&odd, out);
    EXPECT_EQ(std::strlen(out), 25u);
}

// The order of preference is double quote, single quote, bracket. A text that has both quotes and
// a closing bracket is split: a"b'c]d goes into brackets as far as c, and the rest, ]d, starts a
// new double-quoted literal. An opening bracket alone forces no split.
TEST(ClipperLiteral, UsesTheFirstDelimiterTheTextLacks) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "\"\""},
        {"Invoice No. 1", "\"Invoice No. 1\""},
        {"it's ]here[", "\"it's ]here[\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"\"a\" isn't [b]", "[\"a\" isn't [b] + \"]\""},
        {"\"quoted\" and 'single'", "[\"quoted\" and 'single']"},
        {"a\"b'c]d", "[a\"b'c] + \"]d\""},
        {"]\"'", "']\"' + \"'\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clipperStringLiteral(c.text), c.expected) << c.text;
    }
    // A NUL is kept, as CHR(0), with what follows it.
    EXPECT_EQ(clipperStringLiteral(std::string("a\0b", 3)), "\"a\" + CHR(0) + \"b\"");
}

// Bytes 1 to 31 and 127 leave the literal and become CHR(n), and no empty literal is put beside
// them: a lone CR is just CHR(13). In the last case the string is broken before the C because C is
// a hex digit and would be read as part of \xb0.
TEST(ClipperLiteral, ControlBytesBecomeChrJoinedToTheLiteralsAround) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a\nb", "\"a\" + CHR(10) + \"b\""},
        {"\r", "CHR(13)"},
        {"end\x1a", "\"end\" + CHR(26)"},
        {"\r\nnext", "CHR(13) + CHR(10) + \"next\""},
        {"tab\there", "\"tab\" + CHR(9) + \"here\""},
        {"\x01\x1f\x7f", "CHR(1) + CHR(31) + CHR(127)"},
        {"\x01'\"]\x02", "CHR(1) + ['\"] + \"]\" + CHR(2)"},
        {"caf\xe9 \xb0"
         "C",
         "\"caf\xe9 \xb0"
         "C\""}, // code page letters are no control bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(clipperStringLiteral(c.text), c.expected) << c.text;
}

// Checks the round trip instead of the exact spelling: evaluateLiterals must give back the text,
// and an expression it cannot read gives nothing, which equals no text.
TEST(ClipperLiteral, AlwaysReadsBackAsTheExactText) {
    std::vector<std::string> texts = {"]\"'", "\"'\"'\"'", "'''\"\"\"]]]", "]]]]", "[\"]'"};
    // Plus random texts over the awkward characters; the seed is fixed so a
    // failure repeats.
    std::mt19937 random(20261207);
    // The alphabet has every delimiter and some control bytes but no NUL, since the texts are
    // passed on through c_str(); the "- 1" below drops the array's own NUL.
    const char alphabet[] = "\"'[] a\r\n\x1a\x01";
    for (int n = 0; n < 500; ++n) {
        std::string t;
        // Lengths run from 0 to 11, so empty texts occur too. Plain remainders of mt19937 give the
        // same texts with every standard library, which the standard distributions do not promise.
        int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            t += alphabet[random() % (sizeof alphabet - 1)];
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        std::string expr = clipperStringLiteral(t.c_str());
        EXPECT_EQ(evaluateLiterals(expr), t) << "text " << t << " written as " << expr;
    }
}

TEST(ClipperText, MatchesTheCommittedProgramsByteForByte) {
    char portraitText[] = "Invoice No. 1";
    char landscapeText[] = "Landscape \\ 1";
    struct Case {
        Orientation orientation;
        float textLeft, textTop;
        char* text;
        const char* file;
    } cases[] = {
        {Orientation::portrait, 2.0f, 1.5f, portraitText, "form_portrait.prg"},
        {Orientation::landscape, 10.0f, 0.25f, landscapeText, "form_landscape.prg"},
    };
    for (const Case& c : cases) {
        // One object of each kind, with both a horizontal line (top and bottom 10) and a vertical
        // one (left and right 4.25). Any change here changes the bytes, so the committed files
        // must change with it.
        Form form =
            handMadeForm({shape(ObjectKind::box, 1, 2, 4.5f, 3.25f, LineStyle::pen2),
                          shape(ObjectKind::circle, 5, 5, 6, 6, LineStyle::thin),
                          shape(ObjectKind::line, 0.75f, 10, 7.5f, 10, LineStyle::thin),
                          shape(ObjectKind::line, 4.25f, 0.5f, 4.25f, 9.3f, LineStyle::dashed),
                          textAt(c.textLeft, c.textTop, c.text)},
                         c.orientation);
        // Starts as a failure, so that 0 can only come from the writer.
        int status = -1;
        std::string bytes = generated(form, &status);
        EXPECT_EQ(status, 0);
        std::string expected = committed(c.file);
        // A missing file reads as empty; stopping here names it, instead of printing a whole
        // program as the difference.
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(bytes, expected) << c.file;
    }
}

TEST(ClipperText, WritesEveryOrientationButPortraitAsLandscape) {
    struct Case {
        Orientation orientation;
        const char* config;
    } cases[] = {{Orientation::portrait, "hpConfig('LETTER', 'P', 1, 'II')"},
                 {Orientation::landscape, "hpConfig('LETTER', 'L', 1, 'II')"},
                 {Orientation{0}, "hpConfig('LETTER', 'L', 1, 'II')"},
                 {Orientation{7}, "hpConfig('LETTER', 'L', 1, 'II')"}};
    for (const Case& c : cases) {
        Form form = handMadeForm({}, c.orientation);
        // With "nErr := " before and CRLF after, the call must stand complete up to the end of its
        // line.
        EXPECT_NE(generated(form).find(std::string("nErr := ") + c.config + "\r\n"),
                  std::string::npos)
            << static_cast<int>(c.orientation);
    }
}

TEST(ClipperText, EmptyFormHasOnlyTheFrameAndUnknownKindsWriteNothing) {
    std::string empty;
    {
        Form form = handMadeForm({});
        empty = generated(form);
    }
    EXPECT_NE(empty.find("hpSetFont()\r\n\r\n\r\nhpReset()\r\n"), std::string::npos);
    EXPECT_TRUE(empty.ends_with("\r\nhpPrintOff()\r\n \r\nRETURN (NIL)\r\n"));

    // Kinds 0 and 9 must add nothing, not even a blank line, as the whole output is compared with
    // the empty form's.
    Form odd = handMadeForm({shape(ObjectKind{0}, 1, 1, 2, 2, LineStyle::thin),
                             shape(ObjectKind{9}, 1, 1, 2, 2, LineStyle::thin)});
    EXPECT_EQ(generated(odd), empty);
}

TEST(ClipperText, KeepsListOrderAndGivesEachCircleItsOwnComment) {
    // The box comes last in the list though it lies nearest the top left corner, so its place in
    // the program shows list order and not position.
    Form form = handMadeForm({shape(ObjectKind::circle, 1, 1, 2, 2, LineStyle::thin),
                              shape(ObjectKind::circle, 3, 3, 4, 4, LineStyle::thin),
                              shape(ObjectKind::box, 0.5f, 0.5f, 1, 1, LineStyle::doubleLine)});
    std::string bytes = generated(form);
    const char* circle = "\r\n\r\n// Circle (only supported in release version)\r\n";
    std::size_t first = bytes.find(circle);
    ASSERT_NE(first, std::string::npos);
    // The shorter pattern also matches inside the first hit, at first + 2; starting at first + 10
    // passes that and finds the second circle.
    std::size_t second = bytes.find("\r\n// Circle", first + 10);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(second, bytes.find("// Box/Rectangle"));
}

TEST(ClipperText, WritesTextsWithQuotesAsValidLiterals) {
    char plain[] = "No quotes";
    char dbl[] = "5\" ruler";
    char all[] = "\"Don't\" [x]";
    Form form = handMadeForm({textAt(1, 1, plain), textAt(1, 2, dbl), textAt(1, 3, all)});
    std::string bytes = generated(form);
    // The call takes the top before the left: the text at left 1, top 2 is written as 2.00, 1.00.
    EXPECT_NE(bytes.find("hpIAtSay(1.00, 1.00, \"No quotes\")\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("hpIAtSay(2.00, 1.00, '5\" ruler')\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("hpIAtSay(3.00, 1.00, [\"Don't\" [x] + \"]\")\r\n"), std::string::npos);
}

TEST(ClipperText, TextsWithControlBytesKeepEveryLineOfTheFileWhole) {
    // Each awkward byte between two letters: its text's call stays one line
    // with the byte as CHR(n), and the rest of the file is as for any text.
    char empty[] = "";
    const std::string plain = generated(handMadeForm({textAt(1, 1, empty)}));
    const std::string plainCall = "hpIAtSay(1.00, 1.00, \"\")\r\n";
    ASSERT_NE(plain.find(plainCall), std::string::npos);
    for (int byte : {10, 13, 26, 9, 1, 27, 127}) {
        SCOPED_TRACE(byte);
        // The closing 0 is needed because textAt takes a C string.
        char text[] = {'a', static_cast<char>(byte), 'z', 0};
        const std::string call =
            "hpIAtSay(1.00, 1.00, \"a\" + CHR(" + std::to_string(byte) + ") + \"z\")\r\n";
        // Only the one call is swapped in the plain program, so a raw byte or a stray line
        // anywhere else shows as a difference.
        std::string expected = plain;
        expected.replace(expected.find(plainCall), plainCall.size(), call);
        EXPECT_EQ(generated(handMadeForm({textAt(1, 1, text)})), expected);
    }
}

TEST(ClipperText, ReportsAWriteToAFullDevice) {
    // /dev/full opens normally but refuses what is written with "no space left". As stdio buffers,
    // the error may only show at a flush, and the writer must still report it in its result,
    // before fclose.
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "no /dev/full here";
    Form form = handMadeForm({shape(ObjectKind::box, 1, 2, 4.5f, 3.25f, LineStyle::pen2)});
    std::tm created = makeTime(2026, 12, 7, 9, 5, 0, 1);
    EXPECT_NE(writeClipperText(full, form, &created), 0);
    std::fclose(full);
}

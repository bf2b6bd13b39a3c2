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

// The objects of a form linked by hand, so the writer can be tested without
// the editor.
class HandMadeForm {
  public:
    explicit HandMadeForm(std::vector<FormObject> objects, int16 pageOrientation = 2)
        : objects_(std::move(objects)), orientation_(pageOrientation) {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            objects_[i].prev = i ? &objects_[i - 1] : nullptr;
            objects_[i].next = i + 1 < objects_.size() ? &objects_[i + 1] : nullptr;
        }
    }
    const FormObject* head() const { return objects_.empty() ? nullptr : &objects_.front(); }
    int16 orientation() const { return orientation_; }

  private:
    std::vector<FormObject> objects_;
    int16 orientation_;
};

FormObject shape(int16 kind, float left, float top, float right, float bottom, int16 style) {
    FormObject o;
    o.kind = kind;
    o.left = left;
    o.top = top;
    o.right = right;
    o.bottom = bottom;
    o.lineStyle = style;
    return o;
}

FormObject textAt(float left, float top, char* text) {
    FormObject o = shape(kindTextObject, left, top, left + 1, top + 0.25f, 1);
    o.text = text;
    return o;
}

// Runs the writer into a temporary stream and returns every byte it wrote.
std::string generated(const HandMadeForm& form, int* status = nullptr) {
    std::FILE* f = std::tmpfile();
    std::tm created = makeTime(2026, 12, 7, 9, 5, 0, 1);
    int result = writeClipperText(f, form.head(), form.orientation(), &created);
    if (status) *status = result;
    std::string bytes;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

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
        if (i >= expr.size()) return std::nullopt;
        char open = expr[i];
        char close = open == '[' ? ']' : open;
        if (expr.compare(i, 4, "CHR(") == 0) {
            std::size_t end = expr.find(')', i);
            if (end == std::string::npos) return std::nullopt;
            value += static_cast<char>(std::stoi(expr.substr(i + 4, end - i - 4)));
            i = end + 1;
        } else {
            if (open != '"' && open != '\'' && open != '[') return std::nullopt;
            std::size_t end = expr.find(close, i + 1);
            if (end == std::string::npos) return std::nullopt;
            value += expr.substr(i + 1, end - i - 1);
            i = end + 1;
        }
        if (i == expr.size()) return value;
        if (expr.compare(i, 3, " + ") != 0) return std::nullopt;
        i += 3;
    }
}

} // namespace

TEST(CreationTime, HasTheFixedFormWithATwoDigitDay) {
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
        char out[26];
        formatCreationTime(&c.time, out);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(std::strlen(out), 25u);
    }
}

TEST(CreationTime, StaysInItsBufferForFieldsOutOfRange) {
    std::tm odd = makeTime(12026, 14, 123, 99, 99, 99, 9);
    char out[26];
    formatCreationTime(&odd, out);
    EXPECT_EQ(std::strlen(out), 25u);
}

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
}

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

TEST(ClipperLiteral, AlwaysReadsBackAsTheExactText) {
    std::vector<std::string> texts = {"]\"'", "\"'\"'\"'", "'''\"\"\"]]]", "]]]]", "[\"]'"};
    // Plus random texts over the awkward characters; the seed is fixed so a
    // failure repeats.
    std::mt19937 random(20261207);
    const char alphabet[] = "\"'[] a\r\n\x1a\x01";
    for (int n = 0; n < 500; ++n) {
        std::string t;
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
        int16 orientation;
        float textLeft, textTop;
        char* text;
        const char* file;
    } cases[] = {
        {2, 2.0f, 1.5f, portraitText, "form_portrait.prg"},
        {1, 10.0f, 0.25f, landscapeText, "form_landscape.prg"},
    };
    for (const Case& c : cases) {
        HandMadeForm form({shape(kindBox, 1, 2, 4.5f, 3.25f, 5), shape(kindCircle, 5, 5, 6, 6, 1),
                           shape(kindLine, 0.75f, 10, 7.5f, 10, 1),
                           shape(kindLine, 4.25f, 0.5f, 4.25f, 9.3f, 3),
                           textAt(c.textLeft, c.textTop, c.text)},
                          c.orientation);
        int status = -1;
        std::string bytes = generated(form, &status);
        EXPECT_EQ(status, 0);
        std::string expected = committed(c.file);
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(bytes, expected) << c.file;
    }
}

TEST(ClipperText, WritesEveryOrientationButPortraitAsLandscape) {
    struct Case {
        int16 orientation;
        const char* config;
    } cases[] = {{2, "hpConfig('LETTER', 'P', 1, 'II')"},
                 {1, "hpConfig('LETTER', 'L', 1, 'II')"},
                 {0, "hpConfig('LETTER', 'L', 1, 'II')"},
                 {7, "hpConfig('LETTER', 'L', 1, 'II')"}};
    for (const Case& c : cases) {
        HandMadeForm form({}, c.orientation);
        EXPECT_NE(generated(form).find(std::string("nErr := ") + c.config + "\r\n"),
                  std::string::npos)
            << c.orientation;
    }
}

TEST(ClipperText, EmptyFormHasOnlyTheFrameAndUnknownKindsWriteNothing) {
    std::string empty;
    {
        HandMadeForm form({});
        empty = generated(form);
    }
    EXPECT_NE(empty.find("hpSetFont()\r\n\r\n\r\nhpReset()\r\n"), std::string::npos);
    EXPECT_TRUE(empty.ends_with("\r\nhpPrintOff()\r\n \r\nRETURN (NIL)\r\n"));

    HandMadeForm odd({shape(0, 1, 1, 2, 2, 1), shape(9, 1, 1, 2, 2, 1)});
    EXPECT_EQ(generated(odd), empty);
}

TEST(ClipperText, KeepsListOrderAndGivesEachCircleItsOwnComment) {
    HandMadeForm form({shape(kindCircle, 1, 1, 2, 2, 1), shape(kindCircle, 3, 3, 4, 4, 1),
                       shape(kindBox, 0.5f, 0.5f, 1, 1, 2)});
    std::string bytes = generated(form);
    const char* circle = "\r\n\r\n// Circle (only supported in release version)\r\n";
    std::size_t first = bytes.find(circle);
    ASSERT_NE(first, std::string::npos);
    std::size_t second = bytes.find("\r\n// Circle", first + 10);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(second, bytes.find("// Box/Rectangle"));
}

TEST(ClipperText, WritesTextsWithQuotesAsValidLiterals) {
    char plain[] = "No quotes";
    char dbl[] = "5\" ruler";
    char all[] = "\"Don't\" [x]";
    HandMadeForm form({textAt(1, 1, plain), textAt(1, 2, dbl), textAt(1, 3, all)});
    std::string bytes = generated(form);
    EXPECT_NE(bytes.find("hpIAtSay(1.00, 1.00, \"No quotes\")\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("hpIAtSay(2.00, 1.00, '5\" ruler')\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("hpIAtSay(3.00, 1.00, [\"Don't\" [x] + \"]\")\r\n"), std::string::npos);
}

TEST(ClipperText, TextsWithControlBytesKeepEveryLineOfTheFileWhole) {
    // Each awkward byte between two letters: its text's call stays one line
    // with the byte as CHR(n), and the rest of the file is as for any text.
    char empty[] = "";
    const std::string plain = generated(HandMadeForm({textAt(1, 1, empty)}));
    const std::string plainCall = "hpIAtSay(1.00, 1.00, \"\")\r\n";
    ASSERT_NE(plain.find(plainCall), std::string::npos);
    for (int byte : {10, 13, 26, 9, 1, 27, 127}) {
        SCOPED_TRACE(byte);
        char text[] = {'a', static_cast<char>(byte), 'z', 0};
        const std::string call =
            "hpIAtSay(1.00, 1.00, \"a\" + CHR(" + std::to_string(byte) + ") + \"z\")\r\n";
        std::string expected = plain;
        expected.replace(expected.find(plainCall), plainCall.size(), call);
        EXPECT_EQ(generated(HandMadeForm({textAt(1, 1, text)})), expected);
    }
}

TEST(ClipperText, ReportsAWriteToAFullDevice) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "no /dev/full here";
    HandMadeForm form({shape(kindBox, 1, 2, 4.5f, 3.25f, 5)});
    std::tm created = makeTime(2026, 12, 7, 9, 5, 0, 1);
    EXPECT_NE(writeClipperText(full, form.head(), form.orientation(), &created), 0);
    std::fclose(full);
}

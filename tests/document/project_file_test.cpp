// The project file: random forms written and read back give the same bits
// and the same test3.prg; damaged and foreign files are refused with the
// line and column of what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "codegen/clipper_writer.h"
#include "document/project_format.h"
#include "document/project_reader.h"
#include "document/project_text.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Compared as integers, -0 and 0 differ and a NaN equals itself; memcpy gets at the bits without
// breaking the aliasing rules.
std::uint32_t bitsOf(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Any finite float, from its bits, or a page-like value.
float randomFloat(std::mt19937& rng) {
    // Half the draws are page-like, from -0.5 to 10.495 in steps of 0.005: a remainder of 2199
    // gives 10.995 - 0.5.
    if (rng() % 2 == 0) return static_cast<float>(rng() % 2200) / 200.0f - 0.5f;
    for (;;) {
        const std::uint32_t bits = static_cast<std::uint32_t>(rng());
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaNs are drawn again, as JSON has no number for them. They are 1 in 256
        // of all bit patterns, so the loop soon ends; -0 and the subnormals stay in.
        if (std::isfinite(f)) return f;
    }
}

// Bytes 1 to 255 (quotes, backslashes and control bytes among them) and 0.
std::string randomText(std::mt19937& rng) {
    std::string t;
    const int length = static_cast<int>(rng() % (textLimit + 1));
    // The braces add no terminator, so sizeof gives exactly the ten bytes listed, the zero among
    // them being one of the picks.
    const char favourites[] = {'"', '\\', '\'', '[', ']', '\n', '\r', 26, 127, '\0'};
    for (int i = 0; i < length; ++i)
        t +=
            rng() % 4 == 0 ? favourites[rng() % sizeof favourites] : static_cast<char>(rng() % 256);
    return t;
}

Form randomForm(std::mt19937& rng) {
    Form form;
    form.orientation = rng() % 2 ? Orientation::landscape : Orientation::portrait;
    const int count = static_cast<int>(rng() % 40);
    for (int i = 0; i < count; ++i) {
        FormObject o;
        o.kind = static_cast<ObjectKind>(1 + rng() % 4);
        o.left = randomFloat(rng);
        o.top = randomFloat(rng);
        o.right = randomFloat(rng);
        o.bottom = randomFloat(rng);
        o.lineStyle = static_cast<LineStyle>(rng() % 12);
        // Any 16-bit value, not just the named fills: the file has to carry numbers that the enum
        // has no name for.
        o.fillKind = static_cast<FillKind>(static_cast<int16>(rng()));
        o.text = randomText(rng);
        o.fontIndex = static_cast<int16>(rng() % 3);
        o.charsPerInch = randomFloat(rng);
        o.pointSize = randomFloat(rng);
        o.emphasis = rng() % 2;
        form.objects.push_back(o);
    }
    return form;
}

void fixedClock(std::tm* t) {
    *t = std::tm{};
    // tm counts years from 1900 and months from 0, but days from 1, which is why the day is set
    // while the month can stay zero. With the time fixed, two programs can differ only through
    // their forms.
    t->tm_year = 2026 - 1900;
    t->tm_mday = 1;
}

std::string programFor(const Form& form) {
    char* bytes = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&bytes, &size);
    std::tm created{};
    fixedClock(&created);
    writeClipperText(out, form, &created);
    // `bytes` and `size` are only settled once the stream is flushed or closed, so the close has
    // to come before the string is made.
    std::fclose(out);
    std::string program(bytes, size);
    // The buffer of open_memstream belongs to the caller and comes from malloc; `program` has its
    // own copy by now.
    std::free(bytes);
    return program;
}

// Fields are checked with EXPECT, so one run lists every field that differs; only the orientation
// and the count stop it early, the count because the loop indexes both lists.
void expectSameBits(const Form& a, const Form& b) {
    ASSERT_EQ(a.orientation, b.orientation);
    ASSERT_EQ(a.objects.size(), b.objects.size());
    for (size_t i = 0; i < a.objects.size(); ++i) {
        const FormObject& x = a.objects[i];
        const FormObject& y = b.objects[i];
        SCOPED_TRACE("object " + std::to_string(i));
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(bitsOf(x.left), bitsOf(y.left));
        EXPECT_EQ(bitsOf(x.top), bitsOf(y.top));
        EXPECT_EQ(bitsOf(x.right), bitsOf(y.right));
        EXPECT_EQ(bitsOf(x.bottom), bitsOf(y.bottom));
        EXPECT_EQ(x.lineStyle, y.lineStyle);
        EXPECT_EQ(x.fillKind, y.fillKind);
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.fontIndex, y.fontIndex);
        EXPECT_EQ(bitsOf(x.charsPerInch), bitsOf(y.charsPerInch));
        EXPECT_EQ(bitsOf(x.pointSize), bitsOf(y.pointSize));
        EXPECT_EQ(x.emphasis, y.emphasis);
    }
}

TEST(ProjectFile, RandomFormsComeBackBitForBitWithTheSameProgram) {
    // A new seed each run; the trace below prints it on failure, and putting that number here
    // repeats the same forms.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 200; ++round) {
        const Form form = randomForm(rng);
        const std::string text = writeProjectText(form);
        const ProjectRead read = readProjectText(text);
        // Stops before the empty optional is dereferenced, and prints the reader's own reason.
        ASSERT_TRUE(read.form) << describeFailure("form", read.failure);
        expectSameBits(form, *read.form);
        EXPECT_EQ(programFor(form), programFor(*read.form));
        // And written again, the same file.
        EXPECT_EQ(writeProjectText(*read.form), text);
    }
}

TEST(ProjectFile, NumbersAreShortWhereThatKeepsTheirBits) {
    // The hard cases are the ends of the range: 1e-45 is the smallest subnormal and 3.4028235e38
    // the largest float. -0 is there for its sign, which only the bits show.
    for (const float f : {0.1f, 1.25f, 3.0f, -0.0f, 1e-45f, 3.4028235e38f, 10.07f}) {
        EXPECT_EQ(bitsOf(static_cast<float>(projectNumber(f))), bitsOf(f)) << f;
    }
    Form form;
    FormObject o;
    o.left = 0.1f;
    o.right = 10.07f;
    form.objects.push_back(o);
    const std::string text = writeProjectText(form);
    // As a double, 0.1f is 0.10000000149..., so the comma in the searched text matters: without it
    // that long form would match too.
    EXPECT_NE(text.find("\"left\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"right\": 10.07,"), std::string::npos) << text;
    // The shortest decimal of the largest float is past it as a double, where
    // the reader refuses it: the largest keeps its double, and reads back.
    form.objects[0].top = std::numeric_limits<float>::max();
    form.objects[0].bottom = -std::numeric_limits<float>::max();
    const ProjectRead read = readProjectText(writeProjectText(form));
    ASSERT_TRUE(read.form) << read.failure.message;
    expectSameBits(form, *read.form);
}

TEST(ProjectFile, TextsAreTheirCodePageCharactersInUtf8) {
    // In code page 437 even the control bytes have characters: 1 is a smiling face and 127 a
    // house, while 0x82 is an e with an acute accent.
    const std::string bytes = "\x01 \"caf\x82\" \x9c\xe1\x7f";
    EXPECT_EQ(textToUtf8(bytes), "\u263A \"caf\u00E9\" \u00A3\u00DF\u2302");
    EXPECT_EQ(textFromUtf8(textToUtf8(bytes)), bytes);
    // An int, since an unsigned char would wrap at 255 and the loop would not end. Each string is
    // made by count, so byte 0 is tried as well.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(textFromUtf8(textToUtf8(one)), one) << b;
    }
    EXPECT_FALSE(textFromUtf8("\u20AC"));   // the euro sign has no byte
    EXPECT_FALSE(textFromUtf8("\xE2\x82")); // cut short
}

// Both arguments go in as raw JSON, so the caller brings the quotes of the orientation and may put
// in something malformed.
std::string project(const std::string& orientation, const std::string& objects) {
    return "{\n  \"format\": \"rovavororo-project\",\n  \"version\": 1,\n  \"orientation\": " +
           orientation + ",\n  \"objects\": [" + objects + "]\n}\n";
}

// A valid box with the first place of `replace` changed to `with`; an empty `replace` leaves it
// valid.
std::string object(const std::string& replace, const std::string& with) {
    std::string o =
        "\n    {\"kind\": \"box\", \"left\": 1, \"top\": 1, \"right\": 2, \"bottom\": 2, "
        "\"lineStyle\": 1, \"fill\": 1, \"text\": \"\", \"font\": 0, \"charsPerInch\": 3, "
        "\"pointSize\": 20, \"emphasis\": false}";
    if (!replace.empty()) {
        const size_t at = o.find(replace);
        // A `replace` that is not in the text makes this throw, so a misspelt case fails instead
        // of testing a valid object.
        o.replace(at, replace.size(), with);
    }
    return o;
}

struct BadFile {
    const char* what;
    std::string bytes;
    std::string at;      // where the refusal points: the first place this stands (or
                         // just past the end when empty)
    const char* message; // a part of it
};

// Line and column, both from 1, of the first place `at` stands in bytes.
std::pair<int, int> placeOf(const std::string& bytes, const std::string& at) {
    const size_t offset = at.empty() ? bytes.size() : bytes.find(at);
    // EXPECT, because ASSERT returns without a value and cannot stand in a function that returns
    // one.
    EXPECT_NE(offset, std::string::npos) << at;
    // The search starts one byte before the offset, so a newline at the offset itself still counts
    // as the end of its own line.
    const size_t lineStart = bytes.rfind('\n', offset == 0 ? 0 : offset - 1);
    const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
    const int column =
        static_cast<int>(offset -
                         (lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1)) +
        1;
    return {line, column};
}

TEST(ProjectFile, BadFilesAreRefusedWithWhereAndWhat) {
    const std::string longText(textLimit + 1, 'x');
    const std::string portrait = "\"portrait\"";
    const std::string cut = project(portrait, object("", "")).substr(0, 80);
    // `at` is looked up from the start, so it must not stand earlier by chance: "0}" is used for
    // the emphasis because a bare 0 already stands in the font. A missing field has no place of
    // its own, so the start of its object is expected. In the last case sixteen brackets use up
    // the allowed depth and the brace at column 17 is one too many.
    const BadFile cases[] = {
        {"not JSON", "PROCEDURE Main\n", "PROCEDURE", "syntax error"},
        {"cut short", cut, "", "end of input"},
        {"a list", "[1, 2]", "[", "no JSON object"},
        {"wrong format", "{\"format\": \"other\", \"version\": 1}", "\"other",
         "not a project file"},
        {"no format", "{\"version\": 1}", "{", "\"format\" is missing"},
        {"newer version",
         "{\"format\": \"rovavororo-project\",\n \"version\": 2, \"orientation\": \"portrait\"}",
         "2", "newer"},
        {"version a string", "{\"format\": \"rovavororo-project\", \"version\": \"1\"}", "\"1\"",
         "whole number"},
        {"orientation", project("\"sideways\"", ""), "\"sideways", "orientation must be"},
        {"missing field", project(portrait, object("\"fill\": 1, ", "")), "{\"kind",
         "\"fill\" is missing"},
        {"wrong type", project(portrait, object("\"left\": 1", "\"left\": \"1\"")), "\"1\"",
         "left must be a number"},
        {"number out of float's range", project(portrait, object("\"top\": 1", "\"top\": 1e39")),
         "1e39", "out of range"},
        {"kind out of range", project(portrait, object("\"box\"", "\"oval\"")), "\"oval",
         "kind must be"},
        {"line style out of range",
         project(portrait, object("\"lineStyle\": 1", "\"lineStyle\": 12")), "12",
         "lineStyle must be from 0 to 11"},
        {"emphasis a number", project(portrait, object("false", "0")), "0}", "true or false"},
        {"text too long",
         project(portrait, object("\"text\": \"\"", "\"text\": \"" + longText + "\"")), "\"xx",
         "longer than 199"},
        {"character not in the code page",
         project(portrait, object("\"text\": \"\"", "\"text\": \"\u20AC\"")), "\"\u20AC",
         "not in code page 437"},
        {"invalid UTF-8", project(portrait, object("\"text\": \"\"", "\"text\": \"ab\xff\"")),
         "\xff", "UTF-8"},
        {"too deep", std::string(16, '[') + "{[[[[", "{", "nested deeper than 16"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const ProjectRead read = readProjectText(c.bytes);
        ASSERT_FALSE(read.form);
        const auto [line, column] = placeOf(c.bytes, c.at);
        EXPECT_EQ(read.failure.line, line) << read.failure.message;
        EXPECT_EQ(read.failure.column, column) << read.failure.message;
        EXPECT_NE(read.failure.message.find(c.message), std::string::npos) << read.failure.message;
    }
    // An empty file: at its start.
    const ProjectRead empty = readProjectText("");
    EXPECT_EQ(empty.failure.line, 1);
    EXPECT_EQ(empty.failure.column, 1);
}

TEST(ProjectFile, ReadingFromTheDiskKeepsToItsLimits) {
    ScratchDirectory scratch;
    // `exists` tells a file that is not there from one that is there but refused, as the folder
    // below is.
    EXPECT_FALSE(readProjectFile("none.rvf").exists);
    std::filesystem::create_directory("folder.rvf");
    ProjectFile dir = readProjectFile("folder.rvf");
    EXPECT_TRUE(dir.exists);
    EXPECT_EQ(dir.read.failure.message, "not a regular file");
    // This failure has no place in a text, so the description goes from the name straight to the
    // message, without line or column.
    EXPECT_EQ(describeFailure("folder.rvf", dir.read.failure), "folder.rvf: not a regular file");
    {
        std::ofstream big("big.rvf", std::ios::binary);
        // Seeking to the limit and writing one byte makes a file exactly one byte too large
        // without writing the 64 MB before it. The block closes the stream, so the byte is on the
        // disk before the file is read.
        big.seekp(static_cast<std::streamoff>(projectSizeLimit));
        big.put(' ');
    }
    EXPECT_EQ(readProjectFile("big.rvf").read.failure.message, "larger than 64 MB");
    Form form;
    // Not the orientation a new Form starts with, so the last check cannot pass on a form that was
    // merely left at its defaults.
    form.orientation = Orientation::landscape;
    scratch.write("good.rvf", writeProjectText(form));
    ProjectFile good = readProjectFile("good.rvf");
    ASSERT_TRUE(good.read.form);
    EXPECT_EQ(good.read.form->orientation, Orientation::landscape);
}

} // namespace

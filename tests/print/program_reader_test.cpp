// The reader of printing programs: every form the program's writer writes
// reads back as exactly the calls written (every kind, both orientations,
// texts with every quote and control byte, positions off the page), and the
// programs a person editing test3.prg would write read as they mean.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "codegen/clipper_writer.h"
#include "editor/form_objects.h"
#include "print/program_reader.h"

namespace {

// These numbers are cast straight to ObjectKind in writtenProgram and compared in expectedPage, so
// they have to agree with the enum's values.
constexpr int16 kindBox = 1, kindCircle = 2, kindLine = 3, kindTextObject = 4;

// One object of a designed form, in the writer's own terms.
struct Drawn {
    int16 kind = static_cast<int16>(ObjectKind::box); // 7: a kind the form cannot hold
    float left = 0, top = 0, right = 0, bottom = 0;
    int16 style = 1;
    std::string text;
};

// The program the writer writes for a form of these objects. The only place
// that builds a form, so a change to the form's records is mended here.
std::string writtenProgram(const std::vector<Drawn>& drawn, bool landscape) {
    Form form;
    form.orientation = landscape ? Orientation::landscape : Orientation::portrait;
    for (const Drawn& d : drawn) {
        // Kinds the form never holds go to the writer too, which writes nothing for them.
        FormObject o;
        o.kind = static_cast<ObjectKind>(d.kind);
        o.left = d.left, o.top = d.top, o.right = d.right, o.bottom = d.bottom;
        o.lineStyle = static_cast<LineStyle>(d.style);
        if (o.kind == ObjectKind::text) o.text = d.text;
        appendObject(form, o);
    }
    std::tm created{};
    created.tm_year = 126;
    created.tm_mday = 25;
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&bytes, &size);
    EXPECT_EQ(writeClipperText(out, form, &created), 0);
    std::fclose(out);
    std::string program(bytes, size);
    std::free(bytes);
    return program;
}

// A position as the program carries it: two decimals of the float.
double asWritten(float v) {
    // The longest value, -FLT_MAX, needs 44 bytes: a sign, 39 digits, the point, two decimals and
    // the terminator.
    char s[64];
    std::snprintf(s, sizeof s, "%2.2f", v);
    return std::strtod(s, nullptr);
}

// The page the written program stands for.
PrintedPage expectedPage(const std::vector<Drawn>& drawn, bool landscape) {
    PrintedPage page;
    page.landscape = landscape;
    for (const Drawn& d : drawn) {
        PageCall c;
        c.top = asWritten(d.top);
        c.left = asWritten(d.left);
        // A line is expected back as a box call between its two ends, so a horizontal one has top
        // equal to bottom and a vertical one left equal to right.
        if (d.kind == kindBox || d.kind == kindLine) {
            c.kind = PageCallKind::box;
            c.bottom = asWritten(d.bottom);
            c.right = asWritten(d.right);
            c.style = d.style;
            page.calls.push_back(c);
        } else if (d.kind == kindTextObject) {
            c.kind = PageCallKind::text;
            // A text call carries one position only, so the object's own right and bottom are
            // dropped: left 2, top 1.5, right 3, bottom 1.75 is expected as 1.5, 2, 1.5, 2.
            c.bottom = c.top;
            c.right = c.left;
            c.text = d.text;
            page.calls.push_back(c);
        } else if (d.kind == kindCircle) {
            // Circles leave no call behind, only a count, so their positions and their place among
            // the calls are not checked.
            ++page.circles;
        }
    }
    return page;
}

// Positions are compared exactly, which works because both sides come from the same two-decimal
// text. The line of a call is left out, since expectedPage has no line to give.
void expectSamePage(const PrintedPage& got, const PrintedPage& want) {
    EXPECT_EQ(got.landscape, want.landscape);
    EXPECT_EQ(got.circles, want.circles);
    // This stops the comparison before the loop could index past the shorter list, but it returns
    // from this helper only and the calling test goes on.
    ASSERT_EQ(got.calls.size(), want.calls.size());
    for (std::size_t i = 0; i < got.calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        const PageCall &g = got.calls[i], &w = want.calls[i];
        EXPECT_EQ(g.kind, w.kind);
        EXPECT_EQ(g.top, w.top);
        EXPECT_EQ(g.left, w.left);
        EXPECT_EQ(g.bottom, w.bottom);
        EXPECT_EQ(g.right, w.right);
        EXPECT_EQ(g.style, w.style);
        EXPECT_EQ(g.text, w.text);
    }
}

PrintedPage readBack(const std::string& program) {
    ProgramRead read = readPrintProgram(program);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        ADD_FAILURE() << failure->line << ":" << failure->column << ": " << failure->message;
        return {};
    }
    return std::get<PrintedPage>(std::move(read));
}

std::string allBytesFrom(int first) {
    std::string s;
    // The counter is an int because an eight-bit one could never reach 256 and the loop would not
    // end.
    for (int b = first; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

} // namespace

TEST(PrintedProgram, EveryKindReadsBackAsWrittenInBothOrientations) {
    // Values run kind, left, top, right, bottom, style, text, whereas a printed call puts top
    // before left. Of the twelve objects nine become calls, two are counted as circles and the one
    // of kind 7 vanishes.
    const std::vector<Drawn> form = {
        {kindBox, 1, 2, 4.5f, 3.25f, 5, ""},
        {kindCircle, 5, 5, 6, 6, 1, ""},
        {kindLine, 0.75f, 10, 7.5f, 10, 1, ""},      // horizontal
        {kindLine, 4.25f, 0.5f, 4.25f, 9.3f, 3, ""}, // vertical
        {kindTextObject, 2, 1.5f, 3, 1.75f, 1, "Invoice No. 1"},
        {kindCircle, 1, 1, 2, 2, 2, ""},
        {7, 1, 1, 2, 2, 1, ""}, // a kind the writer leaves out
        {kindBox, 0.004f, 0.005f, 10.995f, 8.5f, 11, ""},
        {kindBox, -0.5f, -1.25f, 12.75f, 100, -3, ""}, // off the page, odd style
        {kindBox, 1, 1, 2, 2, 0, ""},
        {kindBox, 1, 1, FLT_MAX, -FLT_MAX, 32767, ""},
        {kindLine, 2, 3, 6, 3, -32768, ""},
    };
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        expectSamePage(readBack(writtenProgram(form, landscape)), expectedPage(form, landscape));
    }
    // A form without objects must still carry its orientation.
    expectSamePage(readBack(writtenProgram({}, true)), expectedPage({}, true));
}

TEST(PrintedProgram, TextsReadBackByteForByte) {
    // The quote cases take away one closing delimiter after another until no single literal can
    // hold the text. The later ones hold bytes that mean something outside a literal, such as the
    // end-of-file byte, comment marks and ';', and must come back as plain characters.
    const char* const texts[] = {
        "",
        "plain",
        "double \" quote",
        "single ' quote",
        "bracket ] closes",
        "all three \" ' ] and [ opens",
        "\"'][\"'][",
        "\"\"''",
        "line\r\nends\nand\rreturns",
        "\x1A end of file mark",
        "\x01\x02\x1F\x7F",
        "\t tab",
        "code page 437: \x81\x82\x9C\xAB\xB0\xC4\xDB\xE1\xFF",
        "CHR(65) + \"not a call\"",
        "// not a comment /* nor this */ * && ;",
    };
    std::vector<Drawn> form;
    float row = 0.5f;
    for (const char* t : texts) {
        // Steps of a half are exact both in float and in two decimals, so rounding plays no part
        // here and a failure points to the text.
        form.push_back({kindTextObject, 1, row, 3, row + 0.25f, 1, t});
        row += 0.5f;
    }
    form.push_back({kindTextObject, 1, 9, 3, 9.25f, 1, allBytesFrom(1)});
    expectSamePage(readBack(writtenProgram(form, false)), expectedPage(form, false));
}

TEST(PrintedProgram, RandomFormsReadBackAsWritten) {
    // The fixed seed repeats the same forms on each run with one standard library; another
    // library's distributions may turn the same generator into different forms.
    const unsigned seed = 17;
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // About one position in ten is zero or negative, down to -300/64 = -4.6875, and one in ten may
    // be huge, up to about 1.07e29, which still fits a float. The rest lie between 0 and 11.
    auto inches = [&] {
        switch (pick(0, 9)) {
        case 0:
            return -static_cast<float>(pick(0, 300)) / 64;
        case 1:
            return static_cast<float>(pick(0, 1 << 30)) * 1e20f;
        default:
            return std::uniform_real_distribution<float>(0, 11)(random);
        }
    };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", form " + std::to_string(round));
        std::vector<Drawn> form(static_cast<std::size_t>(pick(0, 12)));
        for (Drawn& d : form) {
            // 0 and 5 fall outside the four kinds; writtenProgram skips them and expectedPage has
            // no branch for them.
            d.kind = static_cast<int16>(pick(0, 5));
            d.left = inches(), d.top = inches(), d.right = inches(), d.bottom = inches();
            // The remainder keeps the style within -32767 to 32767, so the cast to int16 loses
            // nothing: 40000 becomes 7232.
            d.style = static_cast<int16>(pick(-40000, 40000) % 32768);
            for (int n = pick(0, 24); n > 0; --n)
                d.text += static_cast<char>(pick(1, 255));
        }
        const bool landscape = pick(0, 1) == 1;
        expectSamePage(readBack(writtenProgram(form, landscape)), expectedPage(form, landscape));
    }
}

TEST(PrintedProgram, AHandEditedProgramReadsAsItMeans) {
    // Lower and mixed case, every kind of comment, LF and CR LF line ends,
    // numbers without decimals, joined literals, CHR(n), a statement carried
    // on with ';', keywords cut to four letters and DOS's end-of-file byte.
    const std::string program = "* my invoice, by hand\n"
                                "func main()\r\n"
                                "local nErr  // the result\n"
                                "/* the printer check\n"
                                "   comes first */\n"
                                "if !isprinter()\n"
                                "   ? [no printer]\n"
                                "   quit\n"
                                "endif\n"
                                "\n"
                                "hpprinton()\n"
                                "nerr := HPCONFIG('letter', 'l', 1, \"II\")  && landscape\n"
                                "HpSetFont()\n"
                                "hpbox(1, 1, 2.5, 10, 2, 'i')\n"
                                "HPBOX( .5 , 0.25 , .5 , 10.75 , 8 , [I] )\r\n"
                                "hpIAtSay(3, 1, 'Total: ' + \"12 \" + [o'clock \"] + CHR(33) + ;\n"
                                "         chr( 65 ))\n"
                                "// Circle (only supported in release version)\n"
                                "hpiatsay(4, -1.5, \"\")\n"
                                "hpReset()\n"
                                "hpPrintOff()\n"
                                "retu (nil)\n"
                                "\x1A"
                                "anything after the end-of-file byte";
    PrintedPage want;
    want.landscape = true;
    want.circles = 1;
    // The third call joins three literals with CHR(33), which is '!', and CHR(65), which is 'A'.
    // The closing zeros are not compared; lines are checked separately below.
    want.calls = {
        {PageCallKind::box, 1, 1, 2.5, 10, 2, "", 0},
        {PageCallKind::box, 0.5, 0.25, 0.5, 10.75, 8, "", 0},
        {PageCallKind::text, 3, 1, 3, 1, 0, "Total: 12 o'clock \"!A", 0},
        {PageCallKind::text, 4, -1.5, 4, -1.5, 0, "", 0},
    };
    const PrintedPage got = readBack(program);
    expectSamePage(got, want);
    // The size check inside expectSamePage does not end this test, so it is repeated before the
    // calls are indexed.
    ASSERT_EQ(got.calls.size(), 4u);
    // Lines count from 1; the CR LF after func main() is one line end, and the two-line comment
    // counts as two lines.
    EXPECT_EQ(got.calls[0].line, 14);
    EXPECT_EQ(got.calls[2].line, 16) << "a carried-on call stands on its first line";
    EXPECT_EQ(got.calls[3].line, 19);
}

TEST(PrintedProgram, WithoutHpConfigThePageIsPortraitAndOnlyCircleCommentsCount) {
    // All six comments contain the word in some form, yet only two may count, so finding it
    // anywhere in a comment is not enough.
    const PrintedPage page = readBack("hpBox(1, 1, 2, 2, 1, 'I')\n"
                                      "//Circle\n"
                                      "// circle of friends\n"
                                      "// Circles\n"
                                      "* Circle\n"
                                      "/* // Circle */\n"
                                      "// a Circle\n");
    EXPECT_FALSE(page.landscape);
    EXPECT_EQ(page.circles, 2);
    EXPECT_EQ(page.calls.size(), 1u);
}

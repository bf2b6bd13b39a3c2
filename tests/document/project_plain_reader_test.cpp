// The plain reader against the positioned one: whatever the plain reader
// takes, the positioned reader takes as the very same form; what it leaves,
// the positioned reader decides. Files as the program writes them must be
// taken plainly, or opening gains nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "document/project_format.h"
#include "document/project_plain_reader.h"
#include "document/project_reader.h"
#include "tests/support/random_seed.h"

namespace {

// Wraps the given objects in a whole file, spelled with fixed blanks and a fixed field order. The
// cases lean on that spelling: the first "1," in the result is the version's, and position 1 lies
// just after the opening brace. The orientation is passed with its quotes, so a case can give any
// JSON value there.
std::string project(const std::string& objects, const std::string& orientation = "\"portrait\"") {
    return "{\n  \"format\": \"rovavororo-project\",\n  \"version\": 1,\n  \"orientation\": " +
           orientation + ",\n  \"objects\": [" + objects + "]\n}\n";
}

// A valid object with all twelve fields, the base the cases change in one place. They search it
// for exact spellings such as "left": 1 with one blank after the colon, so a change of spacing or
// values here must be followed in the cases.
const std::string box =
    "{\"kind\": \"box\", \"left\": 1, \"top\": 1.5, \"right\": 2, \"bottom\": 2, "
    "\"lineStyle\": 1, \"fill\": 1, \"text\": \"\", \"font\": 0, "
    "\"charsPerInch\": 3, \"pointSize\": 20, \"emphasis\": false}";

// text with the first `replace` in it replaced.
std::string replaced(std::string text, const std::string& replace, const std::string& with) {
    // A search that finds nothing gives npos, and replace then throws std::out_of_range. So a case
    // whose pattern no longer occurs in the text fails with an exception and cannot pass on the
    // unchanged text.
    return text.replace(text.find(replace), replace.size(), with);
}

// Gives the bare object, for lists of more than one: the case for the ends of fill joins two of
// these with a comma before calling project.
std::string boxWith(const std::string& replace, const std::string& with) {
    return replaced(box, replace, with);
}

// The change is made in the object before the file is put around it, so a pattern can't hit the
// format, version or orientation lines by chance.
std::string oneBox(const std::string& replace, const std::string& with) {
    return project(boxWith(replace, with));
}

// Checks one direction only: what the plain reader takes, the positioned one must take as the same
// form. A file the plain reader leaves passes without any check, so the tests that call this also
// check separately that files are taken.
void expectAgreement(std::string_view bytes) {
    const std::optional<Form> plain = readPlainProject(bytes);
    if (!plain) return;
    const ProjectRead positioned = readPositionedProject(bytes);
    // Must hold before the form is dereferenced below. In a helper, ASSERT leaves only the helper,
    // so the calling test goes on to its next check.
    ASSERT_TRUE(positioned.form) << "the plain reader took what the positioned one refuses: "
                                 << positioned.failure.message << "\n"
                                 << bytes;
    EXPECT_TRUE(sameDesign(*plain, *positioned.form)) << bytes;
    // The selection and the revision are compared by themselves, so the agreement covers them
    // whatever sameDesign looks at.
    EXPECT_EQ(plain->selected, positioned.form->selected);
    EXPECT_EQ(plain->revision, positioned.form->revision);
}

// One input and what each reader should do with it. Plain without positioned occurs in no row,
// since expectAgreement would fail on it.
struct Case {
    const char* what;
    std::string bytes;
    // False is no verdict on the file: it only means that the positioned reader has to decide, so
    // rows with false here stand among the good files as well as the bad.
    bool plain;      // the plain reader takes it
    bool positioned; // the positioned reader takes it
};

TEST(ProjectPlainReader, TakesWhatItIsSureOfAndLeavesTheRest) {
    // Exactly at the limit, one byte per character. The same text with one more x in front is
    // among the refused cases, so both sides of the limit are held.
    const std::string longText(textLimit, 'x');
    const Case cases[] = {
        // Taken plainly, as the positioned reader takes them.
        {"no objects", project(""), true, true},
        {"no blanks at all",
         "{\"format\":\"rovavororo-project\",\"version\":1,\"orientation\":\"landscape\","
         "\"objects\":[" +
             box + "," + box + "]}",
         true, true},
        {"tabs and returns",
         "\t\r\n{\t\"objects\"\r:\n[ " + box + " ] , \"format\" : " +
             "\"rovavororo-project\",\"orientation\":\"landscape\"," + "\"version\":1\r\n}\t",
         true, true},
        {"fields in another order",
         project("{\"emphasis\": true, \"pointSize\": 2, \"charsPerInch\": 1, \"font\": 2, "
                 "\"text\": \"a\", \"fill\": -5, \"lineStyle\": 11, \"bottom\": 0, \"right\": "
                 "0, \"top\": 0, \"left\": 0, \"kind\": \"text\"}"),
         true, true},
        {"escaped names and texts", oneBox("\"kind\": \"box\"", "\"\\u006bind\": \"b\\u006Fx\""),
         true, true},
        {"the short escapes of printing characters",
         oneBox("\"text\": \"\"", "\"text\": \"\\\"\\\\\\/\""), true, true},
        {"escapes of code page characters",
         oneBox("\"text\": \"\"", "\"text\": \"\\u263A\\u00e9\\u0000\\u2302\""), true, true},
        {"UTF-8 of code page characters", oneBox("\"text\": \"\"", "\"text\": \"\u263A\u00e9\""),
         true, true},
        {"the longest text", oneBox("\"text\": \"\"", "\"text\": \"" + longText + "\""), true,
         true},
        {"a whole minus zero is zero", oneBox("\"left\": 1", "\"left\": -0"), true, true},
        {"a minus zero", oneBox("\"left\": 1", "\"left\": -0.0"), true, true},
        {"exponents", oneBox("\"left\": 1", "\"left\": 1E+2"), true, true},
        {"negative exponents", oneBox("\"right\": 2", "\"right\": 25e-1"), true, true},
        {"a float denormal", oneBox("\"left\": 1", "\"left\": 1e-45"), true, true},
        {"a double denormal", oneBox("\"left\": 1", "\"left\": 2.5e-310"), true, true},
        {"the largest float", oneBox("\"left\": 1", "\"left\": 3.4028234663852886e38"), true, true},
        {"a whole number past 64 bits", oneBox("\"left\": 1", "\"left\": 123456789012345678901234"),
         true, true},
        {"a whole number rounded", oneBox("\"left\": 1", "\"left\": 16777217"), true, true},
        {"many digits", oneBox("\"left\": 1", "\"left\": 0." + std::string(800, '3') + "e1"), true,
         true},
        {"a style of minus zero", oneBox("\"lineStyle\": 1", "\"lineStyle\": -0"), true, true},
        {"the ends of fill",
         project(boxWith("\"fill\": 1", "\"fill\": -32768") + "," +
                 boxWith("\"fill\": 1", "\"fill\": 32767")),
         true, true},

        // Left to the positioned reader, which takes them.
        {"an unknown field", oneBox("\"emphasis\"", "\"later\": [1, {\"a\": null}], \"emphasis\""),
         false, true},
        {"an unknown field of the file", project(box).insert(1, "\"comment\": \"made by hand\","),
         false, true},
        {"a repeated field", oneBox("\"left\": 1", "\"left\": 5, \"left\": 1"), false, true},
        {"a repeated field of the file", project(box).insert(1, "\"orientation\": \"landscape\","),
         false, true},
        {"a byte order mark", "\xEF\xBB\xBF" + project(box), false, true},
        {"a zero byte after the end", project(box) + std::string(1, '\0') + "junk", false, true},
        {"a number that is zero only as a double", oneBox("\"left\": 1", "\"left\": 1e-400"), false,
         true},

        // Refused by both.
        {"an empty file", "", false, false},
        {"a list", "[" + box + "]", false, false},
        {"no objects field",
         "{\"format\": \"rovavororo-project\", \"version\": 1, \"orientation\": \"portrait\"}",
         false, false},
        {"another format", replaced(project(box), "-project", "-other"), false, false},
        {"version 2", replaced(project(box), "1,", "2,"), false, false},
        {"version 1.0", replaced(project(box), "1,", "1.0,"), false, false},
        {"orientation", project(box, "\"sideways\""), false, false},
        {"an empty object", project("{}"), false, false},
        {"an object a list", project("[]"), false, false},
        {"objects an object", replaced(project(box), "[", "{"), false, false},
        {"a missing field", oneBox("\"fill\": 1, ", ""), false, false},
        {"a trailing comma", oneBox("false}", "false,}"), false, false},
        {"a trailing comma in the list", project(box + ","), false, false},
        {"junk after the end", project(box) + "x", false, false},
        {"two roots", project(box) + project(box), false, false},
        {"a float style", oneBox("\"lineStyle\": 1", "\"lineStyle\": 1.0"), false, false},
        {"a style past the pens", oneBox("\"lineStyle\": 1", "\"lineStyle\": 12"), false, false},
        {"a style past 64 bits", oneBox("\"lineStyle\": 1", "\"lineStyle\": 99999999999999999999"),
         false, false},
        {"a fill past int16", oneBox("\"fill\": 1", "\"fill\": 32768"), false, false},
        {"a font past the fonts", oneBox("\"font\": 0", "\"font\": 3"), false, false},
        {"a number past the float's range", oneBox("\"left\": 1", "\"left\": 3.5e38"), false,
         false},
        {"a number past the double's range", oneBox("\"left\": 1", "\"left\": 1e400"), false,
         false},
        {"a number as a string", oneBox("\"left\": 1", "\"left\": \"1\""), false, false},
        {"a leading zero", oneBox("\"left\": 1", "\"left\": 01"), false, false},
        {"a point without digits", oneBox("\"left\": 1", "\"left\": 1."), false, false},
        {"a point first", oneBox("\"left\": 1", "\"left\": .5"), false, false},
        {"a plus", oneBox("\"left\": 1", "\"left\": +1"), false, false},
        {"a bare minus", oneBox("\"left\": 1", "\"left\": -"), false, false},
        {"an exponent without digits", oneBox("\"left\": 1", "\"left\": 1e"), false, false},
        {"not a number", oneBox("\"left\": 1", "\"left\": NaN"), false, false},
        {"emphasis null", oneBox("false", "null"), false, false},
        {"emphasis True", oneBox("false", "True"), false, false},
        {"emphasis cut", oneBox("false", "fals"), false, false},
        {"a text too long", oneBox("\"text\": \"\"", "\"text\": \"x" + longText + "\""), false,
         false},
        {"a text not in the code page", oneBox("\"text\": \"\"", "\"text\": \"\u20AC\""), false,
         false},
        {"a character past the code page by surrogates",
         oneBox("\"text\": \"\"", "\"text\": \"\\ud83d\\ude00\""), false, false},
        {"a lone high surrogate", oneBox("\"text\": \"\"", "\"text\": \"\\ud83dx\""), false, false},
        {"a high surrogate and no low", oneBox("\"text\": \"\"", "\"text\": \"\\ud83d\\u0041\""),
         false, false},
        {"a lone low surrogate", oneBox("\"text\": \"\"", "\"text\": \"\\ude00\""), false, false},
        {"a short \\u", oneBox("\"text\": \"\"", "\"text\": \"\\u26\""), false, false},
        // Control characters are not characters of the code page (its bytes 1 to 31
        // are pictures).
        {"the short escapes of control characters",
         oneBox("\"text\": \"\"", "\"text\": \"\\b\\f\\n\\r\\t\""), false, false},
        {"a bad escape", oneBox("\"text\": \"\"", "\"text\": \"\\x41\""), false, false},
        {"a raw control byte", oneBox("\"text\": \"\"", "\"text\": \"\t\""), false, false},
        {"an overlong form", oneBox("\"text\": \"\"", "\"text\": \"\xC0\x80\""), false, false},
        {"an overlong form of three", oneBox("\"text\": \"\"", "\"text\": \"\xE0\x80\xA0\""), false,
         false},
        {"a surrogate in UTF-8", oneBox("\"text\": \"\"", "\"text\": \"\xED\xA0\x80\""), false,
         false},
        {"past U+10FFFF", oneBox("\"text\": \"\"", "\"text\": \"\xF4\x90\x80\x80\""), false, false},
        {"a cut sequence", oneBox("\"text\": \"\"", "\"text\": \"\xE2\x98\""), false, false},
        {"a sequence cut by the end", project(box).substr(0, 30) + "\xE2\x98", false, false},
        {"a string cut by the end", project(box).substr(0, 35), false, false},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, including those reported inside
        // expectAgreement, which knows only the bytes.
        SCOPED_TRACE(c.what);
        // Compares the two forms field for field where both exist. The checks that follow ask only
        // whether each reader took the file.
        expectAgreement(c.bytes);
        // Holds the plain reader to the table in both directions. If it began to take a repeated
        // field, this would fail even when its form agreed with the positioned reader's.
        EXPECT_EQ(readPlainProject(c.bytes).has_value(), c.plain);
        const ProjectRead positioned = readPositionedProject(c.bytes);
        EXPECT_EQ(positioned.form.has_value(), c.positioned) << positioned.failure.message;
        // The reader the program calls must come to the positioned reader's answer, whichever of
        // the two readers served it.
        const ProjectRead read = readProjectText(c.bytes);
        // Stops the whole test and not just this case, as the branches below rely on the outcome
        // being the expected one.
        ASSERT_EQ(read.form.has_value(), c.positioned);
        // A file that is taken must give the same form, a refused one the same message. The
        // failures are compared through the text describeFailure makes of them, with the same name
        // "f" on both sides, so only the failures can make a difference.
        if (read.form)
            EXPECT_TRUE(sameDesign(*read.form, *positioned.form));
        else
            EXPECT_EQ(describeFailure("f", read.failure), describeFailure("f", positioned.failure));
    }
}

// Random forms as written, then those files a little damaged: one byte
// changed, dropped or added, or a span repeated.
TEST(ProjectPlainReader, DamagedFilesAreTakenAsThePositionedReaderTakesThem) {
    const unsigned seed = chooseSeed();
    // Puts the seed on each failure, since the forms and the damage all come from this one
    // generator and can be repeated from it.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Bytes likely to matter to a JSON reader: brackets, quotes, the parts of numbers, letters of
    // escapes and literals, and lead and continuation bytes of UTF-8. Random bytes of the full
    // range would mostly break a file in the same dull way.
    const char bytes[] = "{}[],:\" \\/-+.0159eEtfnu\x80\xBF\xC3\xE2\xED\xF0\xF4\xFF";
    // Counts the damaged files still taken plainly. Without it the test would pass if the plain
    // reader declined everything, because expectAgreement then has nothing to compare.
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        Form form;
        form.orientation = rng() % 2 ? Orientation::landscape : Orientation::portrait;
        // None to three objects, so the empty list is damaged too. The values below stay within
        // what a file may hold, which leaves the damage as the only cause of a refusal.
        for (int i = static_cast<int>(rng() % 4); i > 0; --i) {
            FormObject o;
            o.kind = static_cast<ObjectKind>(1 + rng() % 4);
            // Steps of 1/64 are exact in a float: the values run from -3 to 999/64 - 3 =
            // 12.609375.
            o.left = static_cast<float>(rng() % 1000) / 64.0f - 3;
            // 0 to 11 are the styles a file may hold; the table above has 12 refused.
            o.lineStyle = static_cast<LineStyle>(rng() % 12);
            // The cast to int16 keeps the low 16 bits, so the whole range of fill turns up,
            // negative values included.
            o.fillKind = static_cast<FillKind>(static_cast<int16>(rng()));
            for (int n = static_cast<int>(rng() % 6); n > 0; --n)
                o.text += static_cast<char>(rng() % 256);
            o.fontIndex = static_cast<int16>(rng() % 3);
            o.emphasis = rng() % 2;
            form.objects.push_back(o);
        }
        // Written by the program's own writer, so the damage starts from the layout that real
        // files have.
        std::string text = writeProjectText(form);
        // Once is enough here, because the next test reads back written files with a wide spread
        // of values.
        if (round == 0) {
            // Unharmed: taken plainly.
            const std::optional<Form> plain = readPlainProject(text);
            ASSERT_TRUE(plain);
            EXPECT_TRUE(sameDesign(*plain, form));
        }
        // One to three harms, each made on the result of the one before. The shortest file is far
        // longer than three bytes, so the text never becomes empty and the remainder by its size
        // is defined.
        for (int harm = static_cast<int>(1 + rng() % 3); harm > 0; --harm) {
            // Always the place of an existing byte, so indexing and erasing are in range; an
            // insertion goes before that byte and never after the last.
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
            case 0:
                // The size of the array counts the closing zero, which the minus 1 leaves out. The
                // byte drawn may equal the one it replaces, and then nothing changes.
                text[at] = bytes[rng() % (sizeof bytes - 1)];
                break;
            case 1:
                text.erase(at, 1);
                break;
            case 2:
                text.insert(at, 1, bytes[rng() % (sizeof bytes - 1)]);
                break;
            default:
                // Repeats up to 39 bytes from elsewhere in the file, which can double a field or a
                // piece of one. substr stops at the end of the text and returns a copy, so
                // inserting into the same string is sound.
                text.insert(at, text.substr(rng() % text.size(), rng() % 40));
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        expectAgreement(text);
        // Adds 1 for a file taken and 0 for one left.
        taken += readPlainProject(text).has_value();
    }
    // Some damage leaves a good file (a digit for a digit, a blank more).
    EXPECT_GT(taken, 0);
}

// Written files of every kind of value are taken plainly.
TEST(ProjectPlainReader, TakesEveryFileTheWriterWrites) {
    Form form;
    form.orientation = Orientation::landscape;
    // 256 objects, one for each byte value; the other fields cycle or step along with b.
    for (int b = 0; b < 256; ++b) {
        FormObject o;
        o.kind = static_cast<ObjectKind>(1 + b % 4);
        o.left = -0.0f;
        o.top = 1e-45f;
        o.right = std::numeric_limits<float>::max();
        // The neighbour of the largest float, one step nearer zero, made negative. It is taken
        // from the right edge, which must be set first.
        o.bottom = -std::nextafter(o.right, 0.0f);
        o.charsPerInch = 0.1f;
        o.pointSize = 1e-7f;
        o.lineStyle = static_cast<LineStyle>(b % 12);
        // Walks over the range of int16 in steps of 255: b = 0 gives -32768 and b = 255 gives
        // 65025 - 32768 = 32257, so nothing overflows in the cast.
        o.fillKind = static_cast<FillKind>(b * 255 - 32768);
        // The byte b repeated, at lengths from 1 up to textLimit at most: never empty and never
        // past what the reader takes.
        o.text = std::string(1 + b % textLimit, static_cast<char>(b));
        o.fontIndex = static_cast<int16>(b % 3);
        o.emphasis = b % 2;
        form.objects.push_back(o);
    }
    const std::string text = writeProjectText(form);
    const std::optional<Form> plain = readPlainProject(text);
    ASSERT_TRUE(plain);
    // Compared with the form that was written, which also catches a value that both readers would
    // read alike but wrongly.
    EXPECT_TRUE(sameDesign(*plain, form));
    expectAgreement(text);
}

} // namespace

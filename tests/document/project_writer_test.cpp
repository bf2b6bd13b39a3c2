// The project writer against the writer it replaced (project_tree_writer.h):
// the same bytes for random forms and for the values where number formatting
// and escaping have their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "document/project_format.h"
#include "tests/document/project_tree_writer.h"
#include "tests/support/random_seed.h"

namespace {

// Copies the bits without converting the value: 0x3F800000 becomes 1.0f. memcpy avoids reading an
// integer through a float pointer, which the language leaves undefined.
float fromBits(std::uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Floats at the edges of the formatting: signed zeros, denormals, the switch
// to exponents, the largest, whole numbers, and those no file can keep.
const float edgeFloats[] = {0.0f,
                            -0.0f,
                            1e-45f,
                            -1e-45f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::min() / 3,
                            1e-7f,
                            1e-5f,
                            1e-4f,
                            0.0001234f,
                            0.1f,
                            3.0f,
                            -3.0f,
                            10.07f,
                            123456789.0f,
                            1e15f,
                            1e16f,
                            1e17f,
                            1e38f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};

// A third edge values, a third ordinary sizes and a third any bits at all. Bits alone would hardly
// ever give the short decimals that forms mostly hold.
float randomFloat(std::mt19937& rng) {
    switch (rng() % 3) {
    case 0:
        return edgeFloats[rng() % std::size(edgeFloats)];
    case 1:
        // Steps of 0.005 from -0.5 up to 2199/200 - 0.5 = 10.495.
        return static_cast<float>(rng() % 2200) / 200.0f - 0.5f;
    default:
        return fromBits(static_cast<std::uint32_t>(rng())); // NaNs and infinities among them
    }
}

// Half the time an edge and half the time any 16 bits. The edges include values on both sides of a
// limit, such as 4 and 5 for the kinds and 11 and 12 for the line styles.
std::int16_t randomWhole(std::mt19937& rng) {
    const std::int16_t edges[] = {0, 1, 4, 5, 11, 12, 21, -1, -32768, 32767};
    return rng() % 2 ? edges[rng() % std::size(edges)] : static_cast<std::int16_t>(rng());
}

// Values are not kept to what a reader would accept: the two writers must agree on these too.
FormObject randomObject(std::mt19937& rng) {
    FormObject o;
    // Three times in four a kind with a name; otherwise any whole number, which may still happen
    // to be 1 or 4.
    o.kind = static_cast<ObjectKind>(rng() % 4 ? 1 + rng() % 4 : randomWhole(rng));
    o.left = randomFloat(rng);
    o.top = randomFloat(rng);
    o.right = randomFloat(rng);
    o.bottom = randomFloat(rng);
    o.lineStyle = static_cast<LineStyle>(randomWhole(rng));
    o.fillKind = static_cast<FillKind>(randomWhole(rng));
    // Up to 299 bytes of any value, so zero bytes and characters that need escapes turn up within
    // longer runs.
    const int length = static_cast<int>(rng() % 300);
    for (int i = 0; i < length; ++i)
        o.text += static_cast<char>(rng() % 256);
    o.fontIndex = randomWhole(rng);
    o.charsPerInch = randomFloat(rng);
    o.pointSize = randomFloat(rng);
    o.emphasis = rng() % 2;
    return o;
}

TEST(ProjectWriter, RandomFormsGiveTheBytesOfTheTreeWriter) {
    const unsigned seed = chooseSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 300; ++round) {
        Form form;
        form.orientation = rng() % 2 ? Orientation::landscape : Orientation::portrait;
        // The first round has no objects whatever the seed, so the empty list is compared in each
        // run.
        const int count = round == 0 ? 0 : static_cast<int>(rng() % 30);
        for (int i = 0; i < count; ++i)
            form.objects.push_back(randomObject(rng));
        // Whole files are compared as bytes, so a difference in blanks, field order or digits
        // fails as well as a wrong value. The first difference ends the test.
        ASSERT_EQ(writeProjectText(form), treeProjectText(form)) << "round " << round;
    }
}

TEST(ProjectWriter, EdgeValuesGiveTheBytesOfTheTreeWriter) {
    Form form;
    // Every float edge in every number field.
    for (const float f : edgeFloats) {
        // One object per edge, with the same value in all six number fields, so an edge can't be
        // handled in one field and missed in another.
        FormObject o;
        o.left = o.top = o.right = o.bottom = o.charsPerInch = o.pointSize = f;
        form.objects.push_back(o);
    }
    // Kinds outside 1 to 4 are written as numbers; the whole fields at their ends.
    for (const int n : {0, 5, -1, -32768, 32767}) {
        // The same number goes into all four whole fields, far outside their named values as well,
        // since the writer has to print whatever is stored.
        FormObject o;
        o.kind = static_cast<ObjectKind>(n);
        o.lineStyle = static_cast<LineStyle>(n);
        o.fillKind = static_cast<FillKind>(n);
        o.fontIndex = static_cast<int16>(n);
        o.emphasis = true;
        form.objects.push_back(o);
    }
    // Every byte in a text, and every byte alone.
    FormObject all;
    // Grows by one byte per step and is added only after the loop, when it holds the bytes 0 to
    // 255 in order.
    all.kind = ObjectKind::text;
    for (int b = 0; b < 256; ++b) {
        all.text += static_cast<char>(b);
        // Copied for its kind; its text is replaced at once by the single byte. A byte alone shows
        // its own escape without neighbours.
        FormObject one = all;
        one.text = std::string(1, static_cast<char>(b));
        form.objects.push_back(one);
    }
    form.objects.push_back(all);
    // The same objects under both orientations, and each orientation once more with no objects.
    for (const Orientation orientation : {Orientation::landscape, Orientation::portrait}) {
        form.orientation = orientation;
        EXPECT_EQ(writeProjectText(form), treeProjectText(form));
        EXPECT_EQ(writeProjectText(Form{{}, orientation}), treeProjectText(Form{{}, orientation}));
    }
}

} // namespace

// The history kept between runs: what is written reads back as the same steps,
// bit for bit; a history of another file or design, or one whose steps do not
// fit the form, is not taken.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/history_file.h"

namespace {

// A box one unit wide, from y 1 to y 2; two of them differ in nothing but where `left` puts them.
FormObject box(float left) {
    FormObject o;
    o.kind = ObjectKind::box;
    o.left = left, o.top = 1, o.right = left + 1, o.bottom = 2;
    o.lineStyle = LineStyle::thin;
    return o;
}

// Three commands' history ending in form: two drawn, one changed in place
// (to bits that only compare by their bits).
struct Fixture {
    Form form;
    FormHistory history;
    // Each change is recorded between `form` and `next` before `form` takes over `next`, so every
    // step starts at the form the one before it ended with. Undoing relies on that chain.
    Fixture() {
        for (int i = 0; i < 3; ++i) {
            Form next = form;
            if (i < 2) {
                FormObject o = box(static_cast<float>(i));
                // A control byte, a byte above 127 and quotes: bytes the written history cannot
                // hold as plain JSON text without escaping or converting them.
                o.text = i == 0 ? "\x01\xE9 \"q\"" : "";
                o.kind = i == 0 ? ObjectKind::text : ObjectKind::box;
                appendObject(next, o);
            } else {
                // The third pass finds both objects there. The old left is 0.0, which == calls
                // equal to -0.0, and a NaN is unequal even to itself, so only a comparison by bits
                // gets both right.
                next.objects[0].left = -0.0f;
                next.objects[1].top = std::nanf("");
            }
            recordStep(history, changeBetween(form, next));
            form = next;
        }
        // Leaves two steps to undo and one to redo, and `form` as it stood after the second
        // drawing. The -0 and the NaN are then held by the redo step alone.
        undoStep(history, form); // one step to redo as well
    }
};

// The sizes are asserted before anything is indexed. A failed ASSERT leaves only this function, so
// the calling test still goes on to its next comparison.
void expectSameSteps(const std::vector<FormChange>& a, const std::vector<FormChange>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].before, b[i].before);
        ASSERT_EQ(a[i].after, b[i].after);
        ASSERT_EQ(a[i].splices.size(), b[i].splices.size());
        for (std::size_t s = 0; s < a[i].splices.size(); ++s) {
            const Splice &x = a[i].splices[s], &y = b[i].splices[s];
            ASSERT_EQ(x.at, y.at);
            ASSERT_EQ(x.removed.size(), y.removed.size());
            ASSERT_EQ(x.inserted.size(), y.inserted.size());
            for (std::size_t k = 0; k < x.removed.size(); ++k)
                EXPECT_TRUE(sameObject(x.removed[k], y.removed[k]));
            for (std::size_t k = 0; k < x.inserted.size(); ++k)
                EXPECT_TRUE(sameObject(x.inserted[k], y.inserted[k]));
        }
    }
}

TEST(HistoryFile, WhatIsWrittenReadsBackBitForBit) {
    const Fixture f;
    const std::string text = writeHistoryText("/p/form.rvf", f.form, f.history);
    const std::optional<FormHistory> read = readHistoryText(text, "/p/form.rvf", f.form);
    ASSERT_TRUE(read);
    expectSameSteps(read->undone, f.history.undone);
    expectSameSteps(read->redone, f.history.redone);
}

TEST(HistoryFile, AHistoryThatDoesNotFitIsNotTaken) {
    const Fixture f;
    const std::string good = writeHistoryText("/p/form.rvf", f.form, f.history);
    Form other = f.form;
    other.objects[0].right += 1;
    // The same steps, recorded for a form they do not fit.
    Form shifted = f.form;
    shifted.objects.insert(shifted.objects.begin(), box(9));
    FormHistory wrongSteps = f.history;
    // Position 5 is past the end of any form in this history, which has two objects at most.
    // Written with the right project and form, the step itself is the only thing left to refuse.
    wrongSteps.undone[0].splices[0].at = 5;
    struct Case {
        const char* what;
        std::string text;
        std::string project;
        Form form;
    };
    const Case cases[] = {
        {"another project", good, "/p/other.rvf", f.form},
        {"another design", good, "/p/form.rvf", other},
        {"steps that do not fit", writeHistoryText("/p/form.rvf", f.form, wrongSteps),
         "/p/form.rvf", f.form},
        {"cut short", good.substr(0, good.size() / 2), "/p/form.rvf", f.form},
        {"not JSON at all", "rovavororo", "/p/form.rvf", f.form},
        {"a kind out of range",
         [&] {
             std::string t = good;
             // Were "[4," not in the text, `replace` would throw on npos, so the case cannot
             // quietly turn into the good history.
             const std::size_t at = t.find("[4,");
             t.replace(at, 3, "[7,");
             return t;
         }(),
         "/p/form.rvf", f.form},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(readHistoryText(c.text, c.project, c.form)) << c.what;
}

TEST(HistoryFile, TheDesignHashSeesEveryBit) {
    Form a;
    a.objects.push_back(box(0));
    Form b = a;
    // Equal to 0.0 under ==, so a hash of values instead of bits could miss this change.
    b.objects[0].left = -0.0f;
    Form c = a;
    c.orientation = Orientation::landscape;
    EXPECT_NE(designHash(a), designHash(b));
    EXPECT_NE(designHash(a), designHash(c));
    EXPECT_EQ(designHash(a), designHash(Form(a)));
}

} // namespace

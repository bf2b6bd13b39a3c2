// The history of changes: a change found between two forms turns the one into
// the other and back, bit for bit, whatever the commands were; a step holds
// only what its command changed; the limit keeps the newest steps.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "document/form_history.h"
#include "tests/support/random_seed.h"

namespace {

FormObject box(float left) {
    FormObject o;
    o.kind = ObjectKind::box;
    o.left = left, o.top = 1, o.right = left + 1, o.bottom = 2;
    o.lineStyle = LineStyle::thin;
    return o;
}

Form boxes(int count) {
    Form form;
    for (int i = 0; i < count; ++i)
        form.objects.push_back(box(static_cast<float>(i)));
    return form;
}

// Every field by its bits (floats included), the orientation too.
void expectSameBits(const Form& a, const Form& b) {
    ASSERT_EQ(a.orientation, b.orientation);
    ASSERT_EQ(a.objects.size(), b.objects.size());
    for (std::size_t i = 0; i < a.objects.size(); ++i)
        ASSERT_TRUE(sameObject(a.objects[i], b.objects[i])) << "object " << i;
}

// What the editor's commands do to a form, at random: draw, delete, move,
// resize, bring to front, clear, turn the page; fields that only compare
// equal by their bits (-0, a NaN) among them.
void randomCommand(Form& form, std::mt19937& rng) {
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = static_cast<int>(form.objects.size());
    switch (any(0, 9)) {
    case 0:
        if (n > 0) {
            form.selected = any(0, n - 1);
            deleteSelected(form);
        }
        break;
    case 1:
        if (n > 0) {
            form.selected = any(0, n - 1);
            bringToFront(form);
        }
        break;
    case 2:
        if (any(0, 5) == 0) clearObjects(form);
        break;
    case 3:
        if (n == 0)
            form.orientation = form.orientation == Orientation::portrait ? Orientation::landscape
                                                                         : Orientation::portrait;
        break;
    case 4:
    case 5:
        if (n > 0) {
            FormObject& o = form.objects[static_cast<std::size_t>(any(0, n - 1))];
            const float picks[] = {0.0f, -0.0f, std::nanf(""), 0.5f, 7.25f};
            o.left = picks[any(0, 4)];
            o.text = any(0, 1) ? "" : std::string(static_cast<std::size_t>(any(1, 40)), 'x');
        }
        break;
    default: {
        FormObject o = box(static_cast<float>(any(0, 80)) / 8);
        o.kind = ObjectKind(any(1, 4));
        appendObject(form, o);
    }
    }
}

TEST(FormHistory, RandomCommandsUndoneAndRedoneGiveEachFormBackBitForBit) {
    const unsigned seed = chooseSeed();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    for (int run = 0; run < 40; ++run) {
        Form form = boxes(std::uniform_int_distribution<int>(0, 30)(rng));
        FormHistory history;
        std::vector<Form> seen{form};
        for (int i = 0; i < 60; ++i) {
            Form next = form;
            randomCommand(next, rng);
            const FormChange change = changeBetween(form, next);
            EXPECT_EQ(change.none(), sameDesign(form, next));
            Form applied = form;
            applyChange(applied, change);
            expectSameBits(applied, next);
            revertChange(applied, change);
            expectSameBits(applied, form);
            if (change.none()) continue;
            recordStep(history, change);
            form = next;
            seen.push_back(form);
        }
        // All the way back and forth again through the history.
        for (std::size_t back = 1; back < seen.size(); ++back) {
            ASSERT_TRUE(undoStep(history, form));
            expectSameBits(form, seen[seen.size() - 1 - back]);
        }
        EXPECT_FALSE(undoStep(history, form));
        for (std::size_t forth = 1; forth < seen.size(); ++forth) {
            ASSERT_TRUE(redoStep(history, form));
            expectSameBits(form, seen[forth]);
        }
        EXPECT_FALSE(redoStep(history, form));
    }
}

TEST(FormHistory, AStepHoldsOnlyWhatItsCommandChanged) {
    struct Case {
        const char* what;
        void (*command)(Form&);
        std::size_t held; // objects, both sides
    };
    const Case cases[] = {
        {"one drawn", [](Form& f) { appendObject(f, box(99)); }, 1},
        {"one moved in the middle", [](Form& f) { f.objects[500].left = 0.25f; }, 2},
        {"one deleted",
         [](Form& f) {
             f.selected = 10;
             deleteSelected(f);
         },
         1},
        {"the first brought to the front",
         [](Form& f) {
             f.selected = 0;
             bringToFront(f);
         },
         2},
        {"all cleared", [](Form& f) { clearObjects(f); }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Form before = boxes(1000);
        Form after = before;
        c.command(after);
        const FormChange change = changeBetween(before, after);
        EXPECT_EQ(objectsHeld(change), c.held);
        Form back = after;
        revertChange(back, change);
        expectSameBits(back, before);
    }
}

TEST(FormHistory, TheLimitKeepsTheNewestHundredSteps) {
    FormHistory history;
    Form form;
    for (int i = 0; i < 250; ++i) {
        Form next = form;
        appendObject(next, box(static_cast<float>(i)));
        recordStep(history, changeBetween(form, next));
        form = next;
    }
    int undone = 0;
    while (undoStep(history, form))
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(form.objects.size(), 150u) << "back to the form of the 150th step";
    // A new step after an undo leaves nothing to redo.
    ASSERT_TRUE(redoStep(history, form));
    Form next = form;
    appendObject(next, box(-1));
    recordStep(history, changeBetween(form, next));
    EXPECT_FALSE(redoStep(history, next));
}

} // namespace

// The form's objects: order after appending, deleting and bringing to the
// front, emptying the whole form, and the form as a value that copies whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "editor/shape_tracking.h"

namespace {

class ObjectList : public ::testing::Test {
  protected:
    Editor editor;
    Form& form = editor.form;

    // A box placed as the box tool places it; the left edge of its window
    // pixels, x, names it.
    int16 add(int16 x) {
        placeObject(editor, noSelection, ObjectKind::box, {x, x},
                    {static_cast<int16>(x + 20), static_cast<int16>(x + 20)}, nullptr);
        return x;
    }
    int16 nameOf(const FormObject& o) const { return pixelRect(editor.view, o).left; }
    // The names in drawing order.
    std::vector<int16> order() const {
        std::vector<int16> names;
        for (const FormObject& o : form.objects)
            names.push_back(nameOf(o));
        return names;
    }
    void select(int16 name) {
        form.selected = noSelection;
        for (int i = 0; i <= form.lastIndex(); ++i)
            if (nameOf(form.objects[i]) == name) form.selected = i;
        ASSERT_NE(form.selected, noSelection) << "no object named " << name;
    }
    // The selection's name; 0 for none.
    int16 selectedName() const { return form.selection() ? nameOf(*form.selection()) : 0; }
};

TEST_F(ObjectList, DeletingTheMiddleSelectsTheLast) {
    const int16 a = add(10), b = add(40), c = add(70);
    select(b);
    deleteSelected(form);
    EXPECT_EQ(order(), (std::vector<int16>{a, c}));
    EXPECT_EQ(selectedName(), c);
}

TEST_F(ObjectList, DeletingEndsAndTheOnlyObject) {
    const int16 a = add(10), b = add(40);
    select(a);
    deleteSelected(form);
    EXPECT_EQ(order(), (std::vector<int16>{b}));
    EXPECT_EQ(selectedName(), b);
    deleteSelected(form);
    EXPECT_TRUE(order().empty());
    EXPECT_EQ(form.selected, noSelection);
    EXPECT_FALSE(deleteSelected(form)); // nothing selected: nothing happens
    EXPECT_TRUE(order().empty());
}

TEST_F(ObjectList, DeletingATextFreesIt) {
    const std::string text = "Hi";
    placeObject(editor, noSelection, ObjectKind::text, {10, 10}, {0, 0}, &text);
    form.selected = form.lastIndex();
    deleteSelected(form); // the sanitizer build catches a leak or a double free
    EXPECT_TRUE(form.empty());
}

TEST_F(ObjectList, BringingToTheFront) {
    const int16 a = add(10), b = add(40);
    select(b); // already the last: nothing changes
    bringToFront(form);
    EXPECT_EQ(order(), (std::vector<int16>{a, b}));
    select(a); // the first of two swaps
    bringToFront(form);
    EXPECT_EQ(order(), (std::vector<int16>{b, a}));
    const int16 c = add(70);
    select(a); // from the middle
    bringToFront(form);
    EXPECT_EQ(order(), (std::vector<int16>{b, c, a}));
    EXPECT_EQ(selectedName(), a);
    form.selected = noSelection;
    bringToFront(form);
    EXPECT_EQ(order(), (std::vector<int16>{b, c, a}));
}

TEST_F(ObjectList, FreeingEverythingEmptiesTheForm) {
    add(10);
    const std::string text = "Hi";
    placeObject(editor, noSelection, ObjectKind::text, {10, 10}, {0, 0}, &text);
    select(add(40));
    clearObjects(form);
    EXPECT_TRUE(form.empty());
    EXPECT_EQ(form.lastIndex(), -1);
    EXPECT_EQ(form.selected, noSelection);
    const int16 fresh = add(10);
    EXPECT_EQ(order(), (std::vector<int16>{fresh}));
}

// Undo, or a design kept aside while another is tried, relies on a copy
// sharing nothing with the form it came from.
TEST(FormValue, ACopyIsIndependentOfTheOriginal) {
    Form original;
    FormObject box;
    box.kind = ObjectKind::box;
    box.left = 1, box.top = 1, box.right = 2, box.bottom = 2;
    box.lineStyle = LineStyle::thin;
    FormObject text;
    text.kind = ObjectKind::text;
    text.left = 3, text.top = 3, text.right = 4, text.bottom = 3.25f;
    text.text = "ABC";
    appendObject(original, box);
    appendObject(original, text);
    original.selected = 0;

    Form copy = original;
    // Every part of the copy changed: an object's inches and style, a
    // text's characters, the order, the selection, the count and the page.
    copy.objects[0].left = 5;
    copy.objects[0].lineStyle = LineStyle::pen8;
    copy.objects[1].text += "DEF";
    bringToFront(copy); // the box last, still selected
    copy.selected = 0;  // the text
    deleteSelected(copy);
    appendObject(copy, text);
    copy.orientation = Orientation::landscape;

    ASSERT_EQ(original.objects.size(), 2u);
    const FormObject& b = original.objects[0];
    EXPECT_EQ(b.kind, ObjectKind::box);
    EXPECT_EQ(b.left, 1.0f);
    EXPECT_EQ(b.right, 2.0f);
    EXPECT_EQ(b.lineStyle, LineStyle::thin);
    const FormObject& t = original.objects[1];
    EXPECT_EQ(t.kind, ObjectKind::text);
    EXPECT_EQ(t.text, "ABC");
    EXPECT_EQ(t.left, 3.0f);
    EXPECT_EQ(original.selected, 0);
    EXPECT_EQ(original.orientation, Orientation::portrait);

    // The copy did take the changes: the moved box, then a fresh text; the
    // box, the last left by the delete, selected.
    ASSERT_EQ(copy.objects.size(), 2u);
    EXPECT_EQ(copy.objects[0].kind, ObjectKind::box);
    EXPECT_EQ(copy.objects[0].left, 5.0f);
    EXPECT_EQ(copy.objects[1].text, "ABC");
    EXPECT_EQ(copy.selected, 0);

    // And the other way: the original changed, an assigned copy keeps its own.
    Form kept;
    kept = original;
    original.objects[1].text = "X";
    clearObjects(original);
    ASSERT_EQ(kept.objects.size(), 2u);
    EXPECT_EQ(kept.objects[1].text, "ABC");
    EXPECT_EQ(kept.selected, 0);
}

} // namespace

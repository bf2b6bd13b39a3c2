// The object list: order after appending, deleting and bringing to the front,
// and freeing the whole form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/form_objects.h"
#include "editor/tools.h"

namespace {

class ObjectList : public ::testing::Test {
  protected:
    void SetUp() override { editorReset(); }
    void TearDown() override { editorReset(); }

    FormObject* add(int16 x) {
        return placeObject(nullptr, kindBox, {x, x},
                           {static_cast<int16>(x + 20), static_cast<int16>(x + 20)}, nullptr);
    }
    // The list walked both ways must agree.
    std::vector<FormObject*> order() {
        std::vector<FormObject*> forward, backward;
        for (FormObject* o = objectHead; o; o = o->next)
            forward.push_back(o);
        for (FormObject* o = objectTail; o; o = o->prev)
            backward.insert(backward.begin(), o);
        EXPECT_EQ(forward, backward);
        if (objectHead) {
            EXPECT_EQ(objectHead->prev, nullptr);
        }
        if (objectTail) {
            EXPECT_EQ(objectTail->next, nullptr);
        }
        return forward;
    }
};

TEST_F(ObjectList, DeletingTheMiddleSelectsTheLast) {
    FormObject *a = add(10), *b = add(40), *c = add(70);
    selectedObject = b;
    deleteSelected();
    EXPECT_EQ(order(), (std::vector<FormObject*>{a, c}));
    EXPECT_EQ(selectedObject, c);
}

TEST_F(ObjectList, DeletingEndsAndTheOnlyObject) {
    FormObject *a = add(10), *b = add(40);
    selectedObject = a;
    deleteSelected();
    EXPECT_EQ(order(), (std::vector<FormObject*>{b}));
    EXPECT_EQ(selectedObject, b);
    deleteSelected();
    EXPECT_TRUE(order().empty());
    EXPECT_EQ(selectedObject, nullptr);
    deleteSelected(); // nothing selected: nothing happens
    EXPECT_TRUE(order().empty());
}

TEST_F(ObjectList, DeletingATextFreesIt) {
    char* text = static_cast<char*>(std::malloc(3));
    std::memcpy(text, "Hi", 3);
    selectedObject = placeObject(nullptr, kindTextObject, {10, 10}, {0, 0}, text);
    deleteSelected(); // the sanitizer build catches a leak or a double free
    EXPECT_EQ(objectHead, nullptr);
}

TEST_F(ObjectList, BringingToTheFront) {
    FormObject *a = add(10), *b = add(40);
    selectedObject = b; // already the last: nothing changes
    bringToFront();
    EXPECT_EQ(order(), (std::vector<FormObject*>{a, b}));
    selectedObject = a; // the head of two swaps
    bringToFront();
    EXPECT_EQ(order(), (std::vector<FormObject*>{b, a}));
    FormObject* c = add(70);
    selectedObject = a; // from the middle
    bringToFront();
    EXPECT_EQ(order(), (std::vector<FormObject*>{b, c, a}));
    EXPECT_EQ(selectedObject, a);
    selectedObject = nullptr;
    bringToFront();
    EXPECT_EQ(order(), (std::vector<FormObject*>{b, c, a}));
}

TEST_F(ObjectList, FreeingEverythingEmptiesTheForm) {
    add(10);
    char* text = static_cast<char*>(std::malloc(3));
    std::memcpy(text, "Hi", 3);
    placeObject(nullptr, kindTextObject, {10, 10}, {0, 0}, text);
    selectedObject = add(40);
    freeAllObjects();
    EXPECT_EQ(objectHead, nullptr);
    EXPECT_EQ(objectTail, nullptr);
    EXPECT_EQ(selectedObject, nullptr);
    FormObject* fresh = add(10);
    EXPECT_EQ(objectHead, fresh);
    EXPECT_EQ(objectTail, fresh);
}

} // namespace

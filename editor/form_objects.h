// The form: the objects placed on the page in drawing order, the page's
// orientation and the selection, with the operations that change them. A form
// is a plain value: copying it copies the whole design. Nothing here draws,
// and nothing here knows the view (page_geometry.h converts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit_types.h"

enum class ObjectKind : int16 { box = 1, circle = 2, line = 3, text = 4 };

// The palette's line styles; 5 to 11 are pens 2 to 8 pixels wide.
enum class LineStyle : int16 {
    none = 0, // a box or circle drawn by its fill alone
    thin = 1,
    doubleLine = 2,
    dashed = 3,
    thinPlain = 4, // drawn as thin; not in the palette
    pen2 = 5,
    pen3 = 6,
    pen4 = 7,
    pen5 = 8,
    pen6 = 9,
    pen7 = 10,
    pen8 = 11,
};

// Fill of boxes and circles: none, 1 to 15 solid in that colour index,
// pattern1 to pattern6 (16 to 21) the patterns of rendering.cpp; any other
// value fills solid in its own value as a colour.
enum class FillKind : int16 {
    none = 0,
    solid = 1,
    pattern1 = 16,
    pattern2 = 17,
    pattern3 = 18,
    pattern4 = 19,
    pattern5 = 20,
    pattern6 = 21,
};

enum class Orientation : int16 { landscape = 1, portrait = 2 };

// The most characters a text may hold.
constexpr int textLimit = 199;

struct FormObject {
    float left = 0, top = 0, right = 0, bottom = 0; // inches from the page's top left
    LineStyle lineStyle = LineStyle::none;
    FillKind fillKind = FillKind::none;
    ObjectKind kind = ObjectKind::box;
    std::string text; // texts only
    int16 fontIndex = 0;
    float charsPerInch = 0;
    float pointSize = 0;
    bool emphasis = false;
};

// The fonts a text can name. The first scales with the text's own pitch and
// size, the second is a fixed pitch and size, and the texts of the third
// cannot be resized.
struct FontMetric {
    char name[20];
    float charsPerInch; // 0: the default pitch
    float pointSize;    // negative: the default size; 0: not resizable
};
extern const FontMetric fontMetrics[3];

constexpr double inchesPerPoint = 0.01384;

constexpr int noSelection = -1;

struct Form {
    std::vector<FormObject> objects; // drawing order: later objects lie on top
    Orientation orientation = Orientation::portrait;
    int selected = noSelection; // index into objects
    // Moved on by every change of the design (objects or orientation), never by
    // the selection, so that who keeps a copy of the design knows it is behind
    // without comparing; equal revisions of one form mean the same design.
    std::uint64_t revision = 0;

    bool empty() const { return objects.empty(); }
    int lastIndex() const { return static_cast<int>(objects.size()) - 1; }
    FormObject* selection() { return selected == noSelection ? nullptr : &objects[selected]; }
    const FormObject* selection() const {
        return selected == noSelection ? nullptr : &objects[selected];
    }
};

// A number a form may hold: finite and no larger than the largest float, so
// that it is a float and a project file keeps it (the project's reader and
// writer check by this).
bool numberFits(double value);
// Every number of the object fits: its place, its pitch and its size.
bool numbersFit(const FormObject& object);

// Two objects that draw and print alike: every field equal, numbers by their
// bits (so -0 is not 0, and a NaN is itself).
bool sameObject(const FormObject& a, const FormObject& b);
// The same objects in the same order and the same orientation.
bool sameDesign(const Form& a, const Form& b);
// Called by whatever changes the design in place; the operations below call it.
inline void designChanged(Form& form) {
    ++form.revision;
}

// Appends at the end of the drawing order; the selection stays.
void appendObject(Form& form, FormObject object);
// Drops the selected object; the last object, if any, becomes the selection.
// False when nothing was selected. Its marks are the caller's.
bool deleteSelected(Form& form);
// The selected object to the end of the drawing order, still selected.
void bringToFront(Form& form);
// An empty form with nothing selected; the orientation stays.
void clearObjects(Form& form);

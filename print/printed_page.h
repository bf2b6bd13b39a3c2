// What a Clipper program prints, as the page preview needs it: the page's
// orientation and the drawing calls in the order the program makes them.
#pragma once

#include <string>
#include <vector>

enum class PageCallKind : int {
    box,  // hpBox: a box, or a line when its rows or its columns are equal
    text, // hpIAtSay
};

struct PageCall {
    PageCallKind kind = PageCallKind::box;
    // Inches from the page's top left in its orientation; a text uses only top
    // (its row) and left (its column).
    double top = 0, left = 0, bottom = 0, right = 0;
    int style = 0;    // hpBox's line style
    std::string text; // hpIAtSay's bytes, code page 437
    int line = 0;     // where the call stands in the program
};

struct PrintedPage {
    bool landscape = false; // hpConfig's 'L'; portrait when the program says nothing
    std::vector<PageCall> calls;
    int circles = 0; // circle comments: the program draws nothing for them
};

// Letter paper, in inches, in the page's orientation.
constexpr double letterShortSide = 8.5;
constexpr double letterLongSide = 11.0;
inline double pageWidth(const PrintedPage& p) {
    return p.landscape ? letterLongSide : letterShortSide;
}
inline double pageHeight(const PrintedPage& p) {
    return p.landscape ? letterShortSide : letterLongSide;
}

// The page's doubtful calls. A text is measured in the printer's default font
// (page_fonts.h), which is how it prints whatever its size on the screen.
#include "print/page_warnings.h"

#include <algorithm>

#include "print/page_fonts.h"

namespace {

// Compares each call's rectangle in inches with the page's size and its line style with what
// prints, and collects messages in the calls' order. Extents are brought to left-to-right and
// top-to-bottom form first, so the comparisons need no cases for reversed corners.
struct Extent {
    double left, top, right, bottom; // inches
};

Extent extentOf(const PageCall& c) {
    if (c.kind == PageCallKind::text) {
        // Five characters starting at 1.0 reach to 1.5; every text is 12/72, a sixth of an inch,
        // tall.
        const double width = static_cast<double>(c.text.size()) * pageCharacterPitch;
        return {c.left, c.top, c.left + width, c.top + pagePointSize / 72.0};
    }
    return {std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
            std::max(c.top, c.bottom)};
}

const char* nameOf(const PageCall& c) {
    if (c.kind == PageCallKind::text) return "the text";
    return c.top == c.bottom || c.left == c.right ? "the line" : "the box";
}

} // namespace

std::vector<PageWarning> pageWarnings(const PrintedPage& page) {
    const double width = pageWidth(page), height = pageHeight(page);
    std::vector<PageWarning> warnings;
    for (const PageCall& c : page.calls) {
        const std::string what = nameOf(c);
        const Extent e = extentOf(c);
        // The comparisons are strict, so a box ending exactly on the page's edge gives no warning.
        // A call gets at most one of these two messages.
        if (e.right < 0 || e.left > width || e.bottom < 0 || e.top > height)
            warnings.push_back({c.line, what + " lies wholly off the page"});
        else if (e.left < 0 || e.right > width || e.top < 0 || e.bottom > height)
            warnings.push_back({c.line, what + " runs past the page's edge"});
        // Tested apart from the position, so one call can give two warnings. The wording follows
        // paperPen, where style 0 leaves a box without outline but a line thin and solid.
        if (c.kind == PageCallKind::box && c.style == 0)
            warnings.push_back({c.line, c.top == c.bottom || c.left == c.right
                                            ? what + " has line style 0, no pen; it prints thin"
                                            : what + " has line style 0: no outline prints"});
    }
    return warnings;
}

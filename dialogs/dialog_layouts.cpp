// The layouts of the message box and of the file selector, computed once at
// start-up from the screen port's size and the layout scale factors, and
// the file list's bar beside its list.
#include "dialogs/dialog_layouts.h"

#include "services/layout_metrics.h"
#include "services/points_and_lines.h"

// Both layouts grow outwards from the screen's centre: the box comes first, from scaled half
// sizes, and its parts are then offset from its edges or the centre line. The message layout is
// returned for the caller to keep, while the file layout is written into this global, so
// computeFileLayout must run before the global is read or handed to placeFileBar.
DialogLayouts dialogLayouts;

namespace {

// The operands are promoted to int, so only the cast back can change the value, when the sum does
// not fit 16 bits.
int16 add(int16 a, int16 b) {
    return static_cast<int16>(a + b);
}
int16 sub(int16 a, int16 b) {
    return static_cast<int16>(a - b);
}

// On a very small screen the offsets could cross; every rectangle keeps
// left <= right and top <= bottom.
Rect ordered(int16 left, int16 top, int16 right, int16 bottom) {
    Rect r;
    // Crossed edges are swapped, not clamped: left 90 and right 60 become 60 and 90.
    r.left = left < right ? left : right;
    r.right = left < right ? right : left;
    r.top = top < bottom ? top : bottom;
    r.bottom = top < bottom ? bottom : top;
    return r;
}

} // namespace

DialogLayout computeMessageLayout(const Rect* screenPortRect) {
    // Half of right is the centre only for a port whose left edge is 0.
    int16 cx = static_cast<int16>(screenPortRect->right / 2);
    int16 cy = static_cast<int16>(screenPortRect->bottom / 2);
    DialogLayout m;
    m.boxRect = ordered(sub(cx, scaleX(225)), sub(cy, scaleY(120)), add(cx, scaleX(225)),
                        add(cy, scaleY(120)));
    const Rect b = m.boxRect;
    m.promptRect = ordered(add(b.left, scaleX(25)), add(b.top, scaleY(25)),
                           sub(b.right, scaleX(25)), add(b.top, scaleY(50)));
    // Hangs from the centre line, not the box's top; the box's height can change without moving
    // it.
    m.fieldRect = ordered(add(b.left, scaleX(25)), sub(cy, scaleY(30)), sub(b.right, scaleX(25)),
                          add(cy, scaleY(10)));
    m.okRect = ordered(add(b.left, scaleX(50)), sub(b.bottom, scaleY(65)), add(b.left, scaleX(150)),
                       sub(b.bottom, scaleY(30)));
    m.cancelRect = ordered(sub(b.right, scaleX(150)), sub(b.bottom, scaleY(65)),
                           sub(b.right, scaleX(50)), sub(b.bottom, scaleY(30)));
    m.listRect = ordered(sub(b.right, scaleX(175)), sub(b.bottom, scaleY(135)),
                         sub(b.right, scaleX(75)), sub(b.bottom, scaleY(35)));
    return m;
}

void computeFileLayout(const Rect* screenPortRect) {
    int16 cx = static_cast<int16>(screenPortRect->right / 2);
    int16 cy = static_cast<int16>(screenPortRect->bottom / 2);
    DialogLayout& f = dialogLayouts.fileLayout;
    f.boxRect = ordered(sub(cx, scaleX(200)), sub(cy, scaleY(250)), add(cx, scaleX(200)),
                        add(cy, scaleY(250)));
    const Rect b = f.boxRect;
    f.promptRect = ordered(add(b.left, scaleX(25)), add(b.top, scaleY(20)),
                           sub(b.right, scaleX(25)), add(b.top, scaleY(55)));
    f.fieldRect = ordered(add(b.left, scaleX(25)), add(b.top, scaleY(60)), sub(b.right, scaleX(25)),
                          add(b.top, scaleY(95)));
    f.okRect = ordered(add(b.left, scaleX(25)), sub(b.bottom, scaleY(65)), add(b.left, scaleX(125)),
                       sub(b.bottom, scaleY(30)));
    f.cancelRect = ordered(sub(b.right, scaleX(125)), sub(b.bottom, scaleY(65)),
                           sub(b.right, scaleX(25)), sub(b.bottom, scaleY(30)));
    // The right edge stops 50 units short of the box, not 25 like the field's, leaving room for
    // the bar. Unscaled, placeFileBar fills 49 to 25 units from the box's edge, ending level with
    // the field.
    f.listRect = ordered(add(b.left, scaleX(25)), add(b.top, scaleY(110)), sub(b.right, scaleX(50)),
                         sub(b.bottom, scaleY(80)));
}

ScrollBar placeFileBar(const DialogLayout& fileLayout) {
    const Rect& list = fileLayout.listRect;
    ScrollBar bar{};
    bar.barRect =
        Rect{narrow(list.right + 1), list.top, narrow(list.right + scaleX(25)), list.bottom};
    bar.minValue = 0;
    // A provisional range: a listing that succeeds sets it to the entry count less one.
    bar.maxValue = 100;
    bar.value = 0;
    return bar;
}

void resetDialogLayouts() {
    // The file layout is lost here, so computeFileLayout has to run again before the selector
    // opens.
    dialogLayouts = DialogLayouts{};
}

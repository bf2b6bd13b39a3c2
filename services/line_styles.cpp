// The line-style table.
#include "services/line_styles.h"

namespace {

using enum StrokeKind;

constexpr LineStyleLook looks[] = {
    {none, solid, none, 1},       // 0: a box or circle of its fill alone
    {solid, solid, solid, 1},     // 1
    {doubled, doubled, solid, 1}, // 2
    {dashed, dashed, solid, 1},   // 3
    {solid, solid, solid, 1},     // 4
    {solid, solid, solid, 2},     {solid, solid, solid, 3}, {solid, solid, solid, 4},
    {solid, solid, solid, 5},     {solid, solid, solid, 6}, {solid, solid, solid, 7},
    {solid, solid, solid, 8}, // 5 to 11: pens 2 to 8
};

} // namespace

LineStyleLook lineStyleLook(int style) {
    if (style < 0 || style >= static_cast<int>(sizeof looks / sizeof looks[0])) return {};
    return looks[style];
}

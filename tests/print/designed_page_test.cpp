// A form designed on the screen as a person does it (boxes, a thick line, a
// double line, a dashed box, a circle and texts), written with File > Make
// PRG File and printed: every box, line and text stands on the printed page
// at the inches the form holds. The screen and the printed page are kept as
// test artefacts (print-designed-screen.png, print-designed-page.png), the
// pair the README shows.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>

#include "editor/form_objects.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"
#include "tests/print/print_run.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

using DesignedPage = EditorScenario;

// What the printed page must show of an object: the inches of its written call.
struct Placed {
    ObjectKind kind;
    double left, top, right, bottom;
    int16 style;
};

double twoDecimals(float v) {
    char s[64];
    std::snprintf(s, sizeof s, "%2.2f", v);
    return std::strtod(s, nullptr);
}

bool darkAt(cairo_surface_t* page, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(page) + y * cairo_image_surface_get_stride(page);
    return row[4 * x] < 128; // blue, as grey as the other two
}

// The first dark pixel from `from` towards `to` along a row or a column; -1 none.
int firstInk(cairo_surface_t* page, bool alongRow, int at, int from, int to) {
    const int step = from <= to ? 1 : -1;
    for (int i = from; i != to + step; i += step)
        if (alongRow ? darkAt(page, i, at) : darkAt(page, at, i)) return i;
    return -1;
}

} // namespace

TEST_F(DesignedPage, AFormDrawnOnTheScreenPrintsAtItsInches) {
    using namespace menuscript;
    layout();
    const PrintScratch dir("designed");
    const fs::path home = fs::current_path();
    // With the title picture, whose palette gives the screen its colours.
    fs::copy_file(dataDirectory() / "VRNPCX.PCX", dir.path() / "VRNPCX.PCX");
    fs::current_path(dir.path());

    pressAt(60, 30); // a thin box (the box tool and style 1 at start)
    pressAt(300, 130);
    clickStyle(8); // a 5-pixel pen: a thick horizontal line
    clickTool(Tool::line);
    pressAt(60, 160);
    pressAt(500, 160);
    clickStyle(2); // a double vertical line
    pressAt(450, 20);
    pressAt(450, 140);
    clickStyle(3); // a dashed box
    clickTool(Tool::box);
    pressAt(60, 190);
    pressAt(500, 300);
    clickStyle(4); // style 1 again, for the circle's outline
    clickTool(Tool::circle);
    pressAt(250, 350);
    pressAt(280, 350);
    clickTool(Tool::text);
    pressAt(80, 60);
    headless::text("INVOICE No. 17");
    headless::key(keyEnter);
    pressAt(80, 220);
    headless::text("Total: 12.50");
    headless::key(keyEnter);
    choose("file.makePrg");
    headless::key(keyEnter);
    moveTo(560, 400);
    std::vector<Placed> placed;
    headless::call([&] {
        savePng("print-designed-screen");
        for (const FormObject& o : form().objects)
            placed.push_back({o.kind, twoDecimals(o.left), twoDecimals(o.top), twoDecimals(o.right),
                              twoDecimals(o.bottom), static_cast<int16>(o.lineStyle)});
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    fs::current_path(home);

    ASSERT_EQ(placed.size(), 7u);
    const std::string page = (dir.path() / "page.png").string();
    const PrintRun run = runPrint((dir.path() / "test3.prg").string(), page);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "4 boxes and lines, 2 texts; 1 circle is not printed (test3.prg holds "
                       "only its comment)\n" +
                           printFontNote);
    fs::copy_file(page, artefactPath("print-designed-page.png"),
                  fs::copy_options::overwrite_existing);

    cairo_surface_t* printed = cairo_image_surface_create_from_png(page.c_str());
    ASSERT_EQ(cairo_surface_status(printed), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(printed), 2550);
    auto px = [](double inches) { return static_cast<int>(std::lround(inches * 300)); };
    for (const Placed& p : placed) {
        SCOPED_TRACE("object of kind " + std::to_string(static_cast<int>(p.kind)) + " at " +
                     std::to_string(p.left) + ", " + std::to_string(p.top));
        const int l = px(p.left), t = px(p.top), r = px(p.right), b = px(p.bottom);
        const int midX = (l + r) / 2, midY = (t + b) / 2;
        switch (p.kind) {
        case ObjectKind::box:        // the outline's outer edges on the box's inches
            if (p.style == 3) break; // dashed: a row may meet a gap
            EXPECT_NEAR(firstInk(printed, true, midY, l - 30, midX), l, 1);
            EXPECT_NEAR(firstInk(printed, true, midY, r + 30, midX), r - 1, 1);
            EXPECT_NEAR(firstInk(printed, false, midX, t - 30, midY), t, 1);
            EXPECT_NEAR(firstInk(printed, false, midX, b + 30, midY), b - 1, 1);
            break;
        case ObjectKind::line: { // centred on its row or column
            const bool vertical = p.left == p.right;
            const double half = (p.style == 2 ? 1.5 : (p.style - 3) / 2.0) * 300 / 72;
            const int at = vertical ? l : t, along = vertical ? midY : midX;
            EXPECT_NEAR(firstInk(printed, vertical, along, at - 60, at), at - half, 1);
            EXPECT_NEAR(firstInk(printed, vertical, along, at + 60, at), at + half - 1, 1);
            break;
        }
        case ObjectKind::text: { // the first letter's ink in its cell, below the row
            int left = 1 << 20;
            for (int y = t - 30; y < t + 80; ++y) {
                const int x = firstInk(printed, true, y, l - 30, l + 30);
                if (x >= 0) left = std::min(left, x);
            }
            EXPECT_GE(left, l - 1);
            EXPECT_LE(left, l + 8) << "within 2 points of the column";
            EXPECT_GE(firstInk(printed, false, l + 15, t - 30, t + 60), t);
            break;
        }
        default: // the circle: not printed
            EXPECT_EQ(firstInk(printed, true, midY, l, r), -1);
            break;
        }
    }
    cairo_surface_destroy(printed);
}

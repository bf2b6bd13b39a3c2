// Partial redraws in the running program: a person selects, drags, copies,
// resizes, deletes and brings objects to the front, draws new boxes, opens the
// help viewer, the Grid box and a message box over the page, all at random;
// the program shows the same screen after every gesture with partial redraws
// as with every redraw drawing the whole window.
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"
#include "tests/shell/shell_fixture.h"

namespace {

using Redraws = ShellScenario;
using Rng = std::mt19937;

int below(Rng& rng, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

void addRandomObjects(Rng& rng, int n) {
    static const char* const words[] = {"Name", "Invoice total", "Date", "A", "Signature here"};
    for (int i = 0; i < n; ++i) {
        FormObject o;
        o.kind = ObjectKind(1 + below(rng, 4));
        o.left = 0.2f + 0.05f * float(below(rng, 150));
        o.top = 0.2f + 0.05f * float(below(rng, 200));
        o.right = o.left + 0.1f + 0.05f * float(below(rng, 40));
        o.bottom =
            o.top + (o.kind == ObjectKind::text ? 0.2f : 0.1f + 0.05f * float(below(rng, 40)));
        if (o.kind == ObjectKind::line) {
            if (below(rng, 2))
                o.bottom = o.top;
            else
                o.right = o.left;
        }
        o.lineStyle = LineStyle(below(rng, 12));
        o.fillKind = FillKind(below(rng, 22));
        o.charsPerInch = 3.0f;
        o.pointSize = 20.0f;
        if (o.kind == ObjectKind::text) {
            o.text = words[below(rng, 5)];
            o.emphasis = below(rng, 2) != 0;
        }
        appendObject(form(), o);
    }
}

Point centreOf(const Rect& r) {
    return {static_cast<int16>((r.left + r.right) / 2), static_cast<int16>((r.top + r.bottom) / 2)};
}

Point inWindow(Point p) {
    const int16 w = windowWidth(editor().view), h = windowHeight(editor().view);
    return {std::clamp<int16>(p.x, 2, static_cast<int16>(w - 2)),
            std::clamp<int16>(p.y, 2, static_cast<int16>(h - 2))};
}

Point shifted(Rng& rng, Point p) {
    return inWindow({static_cast<int16>(p.x + below(rng, 161) - 80),
                     static_cast<int16>(p.y + below(rng, 161) - 80)});
}

void leftPressAt(Point window) {
    EditorScenario::pressAt(window.x, window.y);
}

// One gesture, chosen from what the form holds now.
void queueGesture(Rng& rng) {
    const Form& f = form();
    const FormObject* selected = f.selection();
    const Rect s = selected ? pixelRect(editor().view, *selected) : Rect{};
    switch (below(rng, 12)) {
    case 0:
    case 1: // select what lies under an object's middle
        if (!f.empty()) {
            const Point c = inWindow(
                centreOf(pixelRect(editor().view, f.objects[below(rng, int(f.objects.size()))])));
            EditorScenario::pressAt(c.x, c.y, 2);
        }
        break;
    case 2:
    case 3: // pick the selection up and drop it elsewhere
        if (selected) {
            const Point c = inWindow(centreOf(s));
            leftPressAt(c);
            leftPressAt(shifted(rng, c));
        }
        break;
    case 4: // resize by the bottom right mark
        if (selected) {
            const Point corner = inWindow({s.right, s.bottom});
            leftPressAt(corner);
            leftPressAt(shifted(rng, corner));
        }
        break;
    case 5:
        headless::key(below(rng, 2) ? 'D' : 'T');
        break;
    case 6: // copy and drop the copy
        if (selected) {
            headless::key('C');
            leftPressAt(shifted(rng, inWindow(centreOf(s))));
        }
        break;
    case 7: { // a new box
        EditorScenario::clickTool(Tool::box);
        const Point a =
            inWindow({static_cast<int16>(below(rng, 560)), static_cast<int16>(below(rng, 400))});
        leftPressAt(a);
        leftPressAt(shifted(rng, a));
        break;
    }
    case 8: // the Grid box, answered with what it holds
        menuscript::answerBox("edit.grid", "10");
        break;
    case 9: // the help viewer over the page, closed by Ctrl+C
        menuscript::choose("help.contents");
        headless::key(keyCtrlC);
        break;
    case 10: // a message box, then the next gesture straight after it
        menuscript::choose("file.makePrg");
        headless::key(keyEnter);
        break;
    default:
        menuscript::choose(below(rng, 2) ? "view.redraw" : "edit.deselectAll");
        break;
    }
}

struct Run {
    Rng rng;
    int gesturesLeft = 0;
    std::vector<ScreenShot> screens;
};

// After each gesture the screen is kept and the next one queued.
void queueNext(const std::shared_ptr<Run>& run) {
    headless::call([run] {
        run->screens.push_back(captureScreen());
        if (run->gesturesLeft-- <= 0) return; // the script ends: Esc leaves
        queueGesture(run->rng);
        queueNext(run);
    });
}

std::vector<ScreenShot> screensOf(uint32 seed, bool partial) {
    headless::reset();
    menuscript::layout();
    nextSession().editor.picture.partialRedraws = partial;
    auto run = std::make_shared<Run>();
    run->rng.seed(seed);
    run->gesturesLeft = 40;
    headless::call([run] {
        addRandomObjects(run->rng, 10 + below(run->rng, 40));
        redrawPage(editor());
    });
    queueNext(run);
    runProgram();
    return run->screens;
}

TEST_F(Redraws, EveryGestureShowsWhatTheWholeRedrawShows) {
    scratch.write("vrnhelp.doc", "Help\r\nTwo lines of it.\r\n");
    for (uint32 seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<ScreenShot> partial = screensOf(seed, true);
        const std::vector<ScreenShot> whole = screensOf(seed, false);
        ASSERT_EQ(partial.size(), whole.size());
        for (size_t i = 0; i < partial.size(); ++i) {
            SCOPED_TRACE("after gesture " + std::to_string(i));
            ASSERT_EQ(partial[i].pixels, whole[i].pixels);
        }
    }
}

} // namespace

// The program for the window latency benchmark (bench/window_latency.sh): the
// shipped start-up and main loop, with a form of N mixed objects
// (bench_forms.h) and one plain box on top at window pixels (100, 100) to
// (160, 160), put in after start-up. Only the benchmark builds and runs it.
// usage: rovavororo_latency_app N
#include <cstdlib>

#include "bench/bench_forms.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "shell/main_loop.h"
#include "shell/session.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 0;
    Session session;
    Editor& editor = session.editor;
    startUp(session);
    completeStartUp(session);
    addBenchObjects(editor.form, n);
    FormObject box;
    box.kind = ObjectKind::box;
    box.lineStyle = LineStyle::thin;
    placeAtPixels(editor.view, box, {100, 100, 160, 160});
    appendObject(editor.form, box);
    kitHideCursor();
    redrawPage(editor);
    kitShowCursor();
    runMainLoop(session);
    return shutDown(session);
}

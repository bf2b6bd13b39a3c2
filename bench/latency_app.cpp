// The program for the window latency benchmark (bench/window_latency.sh): the
// shipped start-up and main loop, with a form of N mixed objects
// (bench_forms.h) and one plain box on top at window pixels (100, 100) to
// (160, 160), put in after start-up. With --project PATH the same form is a
// project's, as `rovavororo PATH` opens one: locked, its form recorded, every
// edit a step and written by the writer thread; the file is written with the
// form at the first idle moment. Only the benchmark builds and runs it.
// usage: rovavororo_latency_app N [--project PATH]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "bench/bench_forms.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "project/project_session.h"
#include "shell/main_loop.h"
#include "shell/session.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 0;
    const bool inProject = argc > 3 && std::strcmp(argv[2], "--project") == 0;
    Session session;
    if (inProject) {
        ProjectStart start = startProject(argv[3]);
        if (!start.project) {
            std::fprintf(stderr, "%s\n", start.refusal.c_str());
            return start.status;
        }
        session.project = std::move(start.project);
        kitSetWindowTitle(projectTitle(session.project->path).c_str());
    }
    Editor& editor = session.editor;
    startUp(session);
    completeStartUp(session);
    Form form = editor.form;
    addBenchObjects(form, n);
    FormObject box;
    box.kind = ObjectKind::box;
    box.lineStyle = LineStyle::thin;
    placeAtPixels(editor.view, box, {100, 100, 160, 160});
    appendObject(form, box);
    if (session.project) {
        Project& project = *session.project;
        project.waitForWrites = session.shell.waitForWrites;
        adoptForm(project, editor, std::move(form));
        project.unwritten = true; // the file holds the form from the start
    } else {
        editor.form = std::move(form);
        kitHideCursor();
        redrawPage(editor);
        kitShowCursor();
    }
    runMainLoop(session);
    return shutDown(session);
}

#include "project/project_session.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "dialogs/dialog_box.h"
#include "editor/editor_state.h"
#include "kit/kit.h"
#include "project/form_on_screen.h"

ProjectOpening beginProject(const std::string& path) {
    ProjectOpening opening;
    ProjectStart& start = opening.start;
    LockAttempt attempt = lockProject(path);
    if (!attempt.lock.held()) {
        start.refusal = path + ": " + attempt.message;
        start.status = 1;
        return opening;
    }
    Project project;
    project.path = path;
    project.lock = std::move(attempt.lock);
    start.project = std::move(project);
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > readBeforeWindow)
        opening.file = std::async(std::launch::async, [path] { return readProjectFile(path); });
    else
        opening.readNow = readProjectFile(path);
    return opening;
}

ProjectStart finishProject(ProjectOpening opening) {
    ProjectStart start = std::move(opening.start);
    if (!start.project) return start;
    const ProjectFile file = opening.readNow ? std::move(*opening.readNow) : opening.file.get();
    const std::string& path = start.project->path;
    if (file.exists && !file.read.form) {
        start.refusal = describeFailure(path, file.read.failure);
        start.status = 2;
        start.project.reset(); // and the lock with it
        return start;
    }
    if (file.exists) start.project->recorded = std::move(*file.read.form);
    start.project->unwritten = !file.exists;
    return start;
}

ProjectStart startProject(const std::string& path) {
    return finishProject(beginProject(path));
}

bool noteForm(Project& project, const Form& form) {
    if (form.revision == project.seen) return false;
    project.seen = form.revision;
    FormChange change = changeBetween(project.recorded, form);
    if (change.none()) return false;
    applyChange(project.recorded, change);
    recordStep(project.history, std::move(change));
    project.unwritten = true;
    project.changedAt = kitMilliseconds();
    return true;
}

bool overdue(const Project& project) {
    return project.unwritten && kitMilliseconds() - project.changedAt >= 500;
}

namespace {

bool takeStep(Project& project, Editor& editor, bool undo) {
    noteForm(project, editor.form);
    if (!(undo ? undoStep(project.history, project.recorded)
               : redoStep(project.history, project.recorded)))
        return false;
    // The editor's design is the recorded one: the same step takes it along.
    const FormChange& step = undo ? project.history.redone.back() : project.history.undone.back();
    changeFormOnScreen(editor, [&](Form& form) {
        if (undo)
            revertChange(form, step);
        else
            applyChange(form, step);
    });
    project.seen = editor.form.revision;
    project.unwritten = true;
    project.changedAt = kitMilliseconds();
    return true;
}

} // namespace

bool undoInEditor(Project& project, Editor& editor) {
    return takeStep(project, editor, true);
}

bool redoInEditor(Project& project, Editor& editor) {
    return takeStep(project, editor, false);
}

void adoptForm(Project& project, Editor& editor, Form form) {
    project.recorded = form;
    project.recorded.selected = noSelection;
    showForm(editor, std::move(form));
    project.seen = editor.form.revision;
}

DialogEnd showMessage(DialogState& dialogs, const char* prompt, const std::string& second,
                      QuitKeys quitKeys) {
    // The box wraps the line into its field; it only reads the buffer.
    std::string line = second;
    return runDialog(dialogs, DialogKind::kindMessage, prompt, line.data(), quitKeys);
}

DialogEnd showWriteFailure(DialogState& dialogs, const std::string& path, QuitKeys quitKeys) {
    return showMessage(dialogs, "Can't write file:", path, quitKeys);
}

bool catchUp(Project& project, DialogState& dialogs, QuitKeys quitKeys) {
    if (project.unwritten) {
        project.unwritten = false;
        project.writer->hand(project.path, std::make_shared<const Form>(project.recorded));
        if (project.waitForWrites) project.writer->settle();
    }
    bool endRun = false;
    for (const WriteOutcome& outcome : project.writer->takeOutcomes())
        if (outcome.result != FileReplace::replaced && !endRun)
            endRun = showWriteFailure(dialogs, outcome.path, quitKeys) == DialogEnd::quitKey;
    return endRun;
}

void settleProject(Project& project, DialogState& dialogs, QuitKeys quitKeys) {
    if (project.unwritten) {
        project.unwritten = false;
        project.writer->hand(project.path, std::make_shared<const Form>(project.recorded));
    }
    project.writer->settle();
    catchUp(project, dialogs, quitKeys);
}

std::string projectTitle(const std::string& path) {
    return path.substr(path.rfind('/') + 1) + " - RovavoRoro";
}

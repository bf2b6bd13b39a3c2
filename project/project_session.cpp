#include "project/project_session.h"

#include <cstdio>
#include <utility>

#include "dialogs/dialog_box.h"
#include "editor/editor_state.h"
#include "project/form_on_screen.h"
#include "document/project_format.h"
#include "document/project_reader.h"

ProjectStart startProject(const std::string& path) {
    ProjectStart start;
    const ProjectFile file = readProjectFile(path);
    if (file.exists && !file.read.form) {
        start.refusal = describeFailure(path, file.read.failure);
        start.status = 2;
        return start;
    }
    LockAttempt attempt = lockProject(path);
    if (!attempt.lock.held()) {
        start.refusal = path + ": " + attempt.message;
        start.status = 1;
        return start;
    }
    Project project;
    project.path = path;
    project.lock = std::move(attempt.lock);
    if (file.exists) project.recorded = *file.read.form;
    project.unwritten = !file.exists;
    start.project = std::move(project);
    return start;
}

bool noteForm(Project& project, const Form& form) {
    if (sameDesign(form, project.recorded)) return false;
    recordStep(project.history, std::exchange(project.recorded, form));
    project.unwritten = true;
    return true;
}

namespace {

bool takeStep(Project& project, Editor& editor, bool undo) {
    noteForm(project, editor.form);
    std::optional<Form> other =
        undo ? undoStep(project.history, editor.form) : redoStep(project.history, editor.form);
    if (!other) return false;
    project.recorded = *other;
    project.unwritten = true;
    showForm(editor, std::move(*other));
    return true;
}

} // namespace

bool undoInEditor(Project& project, Editor& editor) {
    return takeStep(project, editor, true);
}

bool redoInEditor(Project& project, Editor& editor) {
    return takeStep(project, editor, false);
}

FileReplace writeProjectFile(const std::string& path, const Form& form) {
    const std::string text = writeProjectText(form);
    return replaceFile(path.c_str(), text.data(), text.size());
}

void showMessage(DialogState& dialogs, const char* prompt, const std::string& second) {
    // The box shows the buffer as its second line, in 79 bytes.
    char line[79];
    std::snprintf(line, sizeof line, "%s", second.c_str());
    runDialog(dialogs, DialogKind::kindMessage, prompt, line);
}

void showWriteFailure(DialogState& dialogs, const std::string& path) {
    showMessage(dialogs, "Can't write file:", path);
}

void catchUp(Project& project, DialogState& dialogs) {
    if (!project.unwritten) return;
    project.unwritten = false;
    if (writeProjectFile(project.path, project.recorded) != FileReplace::replaced)
        showWriteFailure(dialogs, project.path);
}

std::string projectTitle(const std::string& path) {
    return path.substr(path.rfind('/') + 1) + " - RovavoRoro";
}

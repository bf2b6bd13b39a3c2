// Another project replaces the one open only once it is locked and read, so
// a refused file leaves the designer as it was; each refusal is shown in the
// message box with the file it is about.
#include "menus/project_menu.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "dialogs/dialog_box.h"
#include "dialogs/file_selector.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "project/form_on_screen.h"
#include "document/project_reader.h"
#include "project/project_session.h"

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The project now goes on in path, locked by lock.
void moveTo(Project& project, std::string path, ProjectLock lock) {
    project.path = std::move(path);
    project.lock = std::move(lock);
    project.readOnly = !projectWritable(project.path);
    project.readOnlyTold = false;
    kitSetWindowTitle(projectTitle(project.path, project.readOnly).c_str());
}

} // namespace

CommandResult openProject(CommandContext& context) {
    Project& project = *context.project;
    char chosen[fileBufferSize] = "*.rvf";
    if (!accepted(runDialog(context.dialogs, DialogKind::kindFileSelector, "Project (.RVF) files",
                            chosen)))
        return CommandResult::carryOn;
    const std::string path = kitHostPath(chosen);
    if (path.empty()) {
        showMessage(context.dialogs, "Can't open project:", chosen);
        return CommandResult::carryOn;
    }
    if (sameFile(path, project.path)) return CommandResult::carryOn; // open already
    // Locked before it is read, so that nobody writes it between the two.
    LockAttempt attempt = lockProject(path);
    if (!attempt.lock.held()) {
        const std::string name = path.substr(path.rfind('/') + 1);
        showMessage(context.dialogs,
                    attempt.elsewhere ? "Project is open elsewhere:" : "Can't open project:",
                    attempt.elsewhere ? name : name + ": " + attempt.message);
        return CommandResult::carryOn;
    }
    ProjectFile file = readProjectFile(path);
    if (!file.exists || !file.read.form) {
        const std::string name = path.substr(path.rfind('/') + 1);
        showMessage(context.dialogs, "Can't open project:",
                    file.exists ? describeFailure(name, file.read.failure) : name);
        return CommandResult::carryOn;
    }
    noteForm(project, context.editor.form);
    // The last change of the one open so far, and its history.
    settleProject(project, context.editor, context.dialogs);
    if (!project.failed) saveHistory(project);
    moveTo(project, path, std::move(attempt.lock));
    project.history = FormHistory{};
    project.unwritten = false;
    adoptForm(project, context.editor, std::move(*file.read.form));
    project.writer->expect(project.path, stampOf(project.path));
    loadHistory(project);
    return CommandResult::carryOn;
}

CommandResult saveProject(CommandContext& context) {
    Project& project = *context.project;
    // Written even when the file is up to date: the user asked for it.
    noteForm(project, context.editor.form);
    project.unwritten = true;
    catchUp(project, context.editor, context.dialogs);
    return CommandResult::carryOn;
}

CommandResult saveProjectAs(CommandContext& context) {
    Project& project = *context.project;
    char name[80];
    std::snprintf(name, sizeof name, "%s", project.path.c_str());
    if (!accepted(runDialog(context.dialogs, DialogKind::kindText, "Save project as:", name)) ||
        name[0] == '\0')
        return CommandResult::carryOn;
    const std::string path = name;
    if (sameFile(path, project.path)) return saveProject(context);
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        !accepted(runDialog(context.dialogs, DialogKind::kindConfirm, "Replace the existing file?",
                            nullptr)))
        return CommandResult::carryOn;
    LockAttempt attempt = lockProject(path);
    if (!attempt.lock.held()) {
        showMessage(context.dialogs, "Project is open elsewhere:", path);
        return CommandResult::carryOn;
    }
    noteForm(project, context.editor.form);
    // The new file is written here and now: the project moves to it only
    // once it holds the form.
    const FileReplaceReport written = writeProjectFile(path, project.recorded);
    if (written.result != FileReplace::replaced) {
        showWriteFailure(context.dialogs, path, written.error);
        return CommandResult::carryOn; // the lock on path goes with attempt
    }
    settleProject(project, context.editor,
                  context.dialogs); // the old file too holds the form as it stands
    moveTo(project, path, std::move(attempt.lock));
    project.failed.reset(); // the design is on the disk, in the new file
    project.writer->expect(project.path, stampOf(project.path));
    return CommandResult::carryOn;
}

CommandResult undoCommand(CommandContext& context) {
    undoInEditor(*context.project, context.editor);
    return CommandResult::carryOn;
}

CommandResult redoCommand(CommandContext& context) {
    redoInEditor(*context.project, context.editor);
    return CommandResult::carryOn;
}

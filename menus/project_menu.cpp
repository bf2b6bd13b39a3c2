// Another project replaces the one open only once it is locked and read, so
// a refused file leaves the designer as it was; each refusal is shown in the
// message box with the file it is about and the system's own reason. Paths
// are the host's, as long as the system takes them, and a project's name
// ends in ".rvf".
#include "menus/project_menu.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "dialogs/dialog_box.h"
#include "dialogs/file_selector.h"
#include "dialogs/long_text_box.h"
#include "editor/status_line.h"
#include "kit/host_text.h"
#include "kit/kit.h"
#include "project/form_on_screen.h"
#include "document/project_reader.h"
#include "project/project_session.h"

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

std::string fileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The directory a project's file is in, absolute.
std::string directoryOf(const std::string& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error).parent_path().string();
}

bool hasProjectExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".rvf";
}

// Every project's name ends in ".rvf", so Open Project lists it: a name
// without it gets it, a name with another ending too (the dots in
// "invoice.v2" are seldom an extension, and Save As never writes over a file
// that is no project by a slip of the name). Dots at the end of a name go
// first ("invoice." is "invoice.rvf").
std::string withProjectExtension(std::string path) {
    const std::string name = fileNameOf(path);
    if (hasProjectExtension(name)) return path;
    if (name.find_first_not_of('.') != std::string::npos)
        while (path.back() == '.')
            path.pop_back();
    return path + ".rvf";
}

// A name that can only be a directory: empty after its last "/", "." or "..".
bool namesDirectory(const std::string& path) {
    const std::string name = fileNameOf(path);
    return name.empty() || name == "." || name == "..";
}

// What Save As says when the project stays where it is: the file's name (the
// path when it names a directory) and why.
void refuseSaveAs(DialogState& dialogs, const std::string& path, const std::string& reason) {
    showMessage(dialogs, "Not saved; try another name or folder:",
                (namesDirectory(path) ? path : fileNameOf(path)) + ": " + reason);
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
    std::string path;
    if (!accepted(runHostFileSelector(context.dialogs, directoryOf(project.path), "*.rvf", path)))
        return CommandResult::carryOn;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) path = withProjectExtension(path);
    if (sameFile(path, project.path)) return CommandResult::carryOn; // open already
    // Locked before it is read, so that nobody writes it between the two.
    LockAttempt attempt = lockProject(path);
    if (!attempt.lock.held()) {
        const std::string name = fileNameOf(path);
        showMessage(context.dialogs,
                    attempt.elsewhere ? "Project is open elsewhere:" : "Can't open project:",
                    attempt.elsewhere ? name : name + ": " + attempt.message);
        return CommandResult::carryOn;
    }
    ProjectFile file = readProjectFile(path);
    if (!file.exists || !file.read.form) {
        const std::string name = fileNameOf(path);
        showMessage(context.dialogs, "Can't open project:",
                    file.exists ? describeFailure(name, file.read.failure)
                                : name + ": " + std::strerror(ENOENT));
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
    // The field shows the path in the screen's characters; left as it was,
    // it stands for the path itself, whatever the screen could not show of it.
    const std::string shown = screenText(project.path);
    std::string typed = shown;
    if (!accepted(runLongTextBox(context.dialogs, "Save project as:", typed)) || typed.empty())
        return CommandResult::carryOn;
    // Its own file, whatever its name: Save As with the field as it was saves.
    if (typed == shown) return saveProject(context);
    std::string path = hostText(typed);
    if (namesDirectory(path)) {
        refuseSaveAs(context.dialogs, path, std::strerror(EISDIR));
        return CommandResult::carryOn;
    }
    path = withProjectExtension(path);
    if (sameFile(path, project.path)) return saveProject(context);
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        !accepted(runDialog(context.dialogs, DialogKind::kindConfirm, "Replace the existing file?",
                            nullptr)))
        return CommandResult::carryOn;
    LockAttempt attempt = lockProject(path);
    if (!attempt.lock.held()) {
        refuseSaveAs(context.dialogs, path, attempt.message);
        return CommandResult::carryOn;
    }
    noteForm(project, context.editor.form);
    // The new file is written here and now: the project moves to it only
    // once it holds the form.
    const FileReplaceReport written = writeProjectFile(path, project.recorded);
    if (written.result != FileReplace::replaced) {
        refuseSaveAs(context.dialogs, path,
                     written.error != 0 ? std::strerror(written.error) : "not written");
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

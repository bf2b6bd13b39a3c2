// A project open in the designer: its file, the lock that keeps it ours, the
// history of the form, and whether the file still has to catch up with the
// form. The shell notes the form after every command; a changed design is a
// step, and is written when the program is idle again.
#pragma once

#include <optional>
#include <string>

#include "dialogs/dialog_state.h"
#include "editor/form_objects.h"
#include "kit/file_replace.h"
#include "document/form_history.h"
#include "document/project_lock.h"

struct Project {
    std::string path;
    ProjectLock lock;
    FormHistory history;
    Form recorded;          // the design as the last note found it
    bool unwritten = false; // the file does not hold `recorded` yet
};

// A project to start on, or why not (a message for standard error and the
// exit status: 2 for a file that is no project, 1 when another program has it).
struct ProjectStart {
    std::optional<Project> project;
    std::string refusal;
    int status = 0;
};
// The form in path if the file is there, an empty one (to be written at once)
// if not; the project locked.
ProjectStart startProject(const std::string& path);

// After a command: a design other than the one recorded becomes a step.
// True when it did.
bool noteForm(Project& project, const Form& form);
// Undo and redo in the editor, shown; false (the form untouched) when there
// is no step to take.
struct Editor;
bool undoInEditor(Project& project, Editor& editor);
bool redoInEditor(Project& project, Editor& editor);

// The form into its project file, whole or not at all.
FileReplace writeProjectFile(const std::string& path, const Form& form);
// Writes the recorded form if the file lags behind; a failure is shown in a
// message box ("Can't write file:") and the form stays as it is, to be
// written with the next change.
void catchUp(Project& project, DialogState& dialogs);
// The message box with a prompt and a second line (as much of it as the box holds).
void showMessage(DialogState& dialogs, const char* prompt, const std::string& second);
// Shows a failed write of the project file at path in the message box.
void showWriteFailure(DialogState& dialogs, const std::string& path);

// The window's title for a project: its file's name and the program's.
std::string projectTitle(const std::string& path);

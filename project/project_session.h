// A project open in the designer: its file, the lock that keeps it ours, the
// history of the form's changes, and the design as last recorded, which the
// file catches up with. The shell notes the form after every command: a form
// whose revision moved on is compared once with the recorded design, and what
// differs becomes a step; the recorded design is handed to the writer thread
// once the screen has answered.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/dialog_state.h"
#include "document/form_history.h"
#include "document/project_lock.h"
#include "document/project_reader.h"
#include "editor/form_objects.h"
#include "project/project_writer.h"

struct Editor;

struct Project {
    std::string path;
    ProjectLock lock;
    FormHistory history;
    Form recorded;               // the design as the last note found it (nothing selected)
    std::uint64_t seen = 0;      // the revision of the editor's form that it was found in
    bool unwritten = false;      // `recorded` is not handed to the writer yet
    std::uint32_t changedAt = 0; // kitMilliseconds() when `recorded` last changed
    bool waitForWrites = false;  // each hand-off waits for its write (the shell's setting)
    std::uint64_t handed = 0;    // the serial of the last hand-off
    // Opened only to look at: the file or its folder cannot be written. Nothing
    // is handed to the writer; the first change says that Save Project As keeps it.
    bool readOnly = false;
    bool readOnlyTold = false;
    // The newest write that failed and that no later one made good: the
    // design is not on the disk, and is handed again at the next change and
    // at the end.
    std::optional<WriteOutcome> failed;
    std::unique_ptr<ProjectWriter> writer = std::make_unique<ProjectWriter>();
};

// The history kept between runs for the project's file (in the state
// directory): taken back when it ends in the design the file holds, and
// written at the end of the run (removed when there is no step to keep).
void loadHistory(Project& project);
void saveHistory(const Project& project);

// A project to start on, or why not (a message for standard error and the
// exit status: 2 for a file that is no project, 1 when another program has it).
struct ProjectStart {
    std::optional<Project> project;
    std::string refusal;
    int status = 0;
};

// A project on its way in: locked first, so that nobody changes the file
// between the read and the lock; then read, a small file at once, a larger
// one on a thread of its own while the window opens.
struct ProjectOpening {
    ProjectStart start;                 // refused already, or the project without its form
    std::future<ProjectFile> file;      // valid while the read is under way
    std::optional<ProjectFile> readNow; // a small file, read at once
};
// Files up to this size are read before the window opens: a refusal then
// shows no window at all.
constexpr long long readBeforeWindow = 1 << 20;
ProjectOpening beginProject(const std::string& path);
// The form in path if the file is there, an empty one (to be written at once)
// if not; waits for the read.
ProjectStart finishProject(ProjectOpening opening);
ProjectStart startProject(const std::string& path);

// After a command: a design other than the one recorded becomes a step.
// True when it did.
bool noteForm(Project& project, const Form& form);
// Whether the file has lagged behind the recorded design for half a second:
// it is then handed over even while input keeps coming, so that every change
// is on the disk within a second.
bool overdue(const Project& project);
// Undo and redo in the editor, shown; false (the form untouched) when there
// is no step to take.
bool undoInEditor(Project& project, Editor& editor);
bool redoInEditor(Project& project, Editor& editor);
// A whole other design in the editor, recorded as the project's without a step.
void adoptForm(Project& project, Editor& editor, Form form);

// Hands the recorded design to the writer if the file lags behind, then
// settles a file another program changed (the user chooses whose version
// the file keeps; the other is kept too: theirs in the state directory, or
// the designer's one Ctrl+Z away), and shows a failure the writer reported in a message box ("Can't
// write file:" and the file's name with the reason); the form stays as it is, and is handed again
// with the next change. True when a failure was shown.
bool catchUp(Project& project, Editor& editor, DialogState& dialogs);
// The same, waiting for every write: before the program ends or the project
// moves to another file. A write that failed before, or a file that is gone,
// is tried again.
void settleProject(Project& project, Editor& editor, DialogState& dialogs);
// At the end: settles, and if the design still could not be written, keeps
// it in a file of the state directory and says where in a message box.
void endProject(Project& project, Editor& editor, DialogState& dialogs);
// The message box with a prompt and a second line (as much of it as the box holds).
void showMessage(DialogState& dialogs, const char* prompt, const std::string& second);
// Shows a failed write of the project file at path in the message box, with
// the reason (error, an errno; 0 for none known).
void showWriteFailure(DialogState& dialogs, const std::string& path, int error = 0);

// The window's title for a project: its file's name and the program's.
std::string projectTitle(const std::string& path, bool readOnly = false);
// Whether the project at path can be written: the file and its folder (or,
// when there is no file yet, the folder).
bool projectWritable(const std::string& path);

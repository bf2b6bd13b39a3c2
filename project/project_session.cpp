/*
 * Keeps a design in the editor, its recorded copy and its project file in step. noteForm turns
 * what differs between the editor's form and the recorded copy into an undo step and marks the
 * copy unwritten; catchUp then hands a snapshot to the writer and acts on the outcomes that come
 * back. Project.seen links the two copies: code here that changes the editor's form updates it
 * too, so that the change is not examined again as a new edit. Opening tries for the lock before
 * reading and loads the history after the design, and ending settles the writes before saving the
 * history.
 */
#include "project/project_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "dialogs/dialog_box.h"
#include "document/history_file.h"
#include "document/state_directory.h"
#include "editor/editor_state.h"
#include "kit/kit.h"
#include "project/form_on_screen.h"

namespace {

// Where the history of the file at path is kept: its name comes from the
// path with links and dots resolved, so that every spelling meets one history.
std::optional<std::string> historyPathFor(const std::string& path, std::string& canonical) {
    // weakly_canonical accepts a path whose last parts do not exist, so a project not yet written
    // gets a history name too. If resolving fails, the path is used as given; either way canonical
    // goes back to the caller, which passes it on to the history text.
    std::error_code error;
    canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error) canonical = path;
    const std::optional<std::string> dir = stateDirectory();
    if (!dir) return std::nullopt;
    const std::string histories = *dir + "/history";
    if (mkdir(histories.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    // Each byte is mixed in by xor and then a multiplication that wraps at 64 bits, and the result
    // becomes 16 hex digits. Changing the constants or the order would give paths other names, and
    // histories already kept would no longer be found.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : canonical)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx.json", static_cast<unsigned long long>(h));
    return histories + name;
}

// A file of the program's own, whole, within the limit; none otherwise.
std::optional<std::string> readOwnFile(const std::string& path, std::size_t limit) {
    // O_NOFOLLOW refuses a symbolic link at the end of the path, and O_NONBLOCK keeps the open
    // from waiting on a pipe without a writer. The checks then use fstat on the open descriptor,
    // so they concern the very file that is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
        static_cast<unsigned long long>(st.st_size) <= limit) {
        bytes.emplace();
        char chunk[65536];
        ssize_t n = 0;
        // The size is watched here as well, since the file may grow after fstat. A read
        // interrupted by a signal is tried again, and a negative n after the loop is a real error
        // that discards what was read.
        while (bytes->size() <= limit &&
               ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)))
            if (n > 0) bytes->append(chunk, static_cast<std::size_t>(n));
        if (n < 0 || bytes->size() > limit) bytes.reset();
    }
    close(fd);
    return bytes;
}

} // namespace

// Needs project.recorded to hold the design just read, because the stored history is checked
// against it and the canonical path. Without a state directory or a readable history file,
// project.history stays as it is and nothing is reported.
void loadHistory(Project& project) {
    std::string canonical;
    const std::optional<std::string> file = historyPathFor(project.path, canonical);
    if (!file) return;
    const std::optional<std::string> text = readOwnFile(*file, historyFileLimit);
    if (!text) return;
    std::optional<FormHistory> history = readHistoryText(*text, canonical, project.recorded);
    if (history)
        project.history = std::move(*history);
    else
        unlink(file->c_str()); // of another design: the file was changed elsewhere
}

void saveHistory(const Project& project) {
    std::string canonical;
    const std::optional<std::string> file = historyPathFor(project.path, canonical);
    if (!file) return;
    // With no step either way the old file is removed, so that the next run does not find steps
    // that no longer belong to the design.
    if (project.history.undone.empty() && project.history.redone.empty()) {
        unlink(file->c_str());
        return;
    }
    const std::string text = writeHistoryText(canonical, project.recorded, project.history);
    replaceFile(file->c_str(), text.data(), text.size());
}

bool projectWritable(const std::string& path) {
    // The folder is what stands before the last slash: "form.rvf" gives ".", "/form.rvf" gives
    // "/", and "/a/form.rvf" gives "/a".
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : path.substr(0, slash);
    struct stat st {};
    const bool exists = stat(path.c_str(), &st) == 0;
    return access(dir.c_str(), W_OK) == 0 && (!exists || access(path.c_str(), W_OK) == 0);
}

ProjectOpening beginProject(const std::string& path) {
    ProjectOpening opening;
    ProjectStart& start = opening.start;
    if (path.empty()) {
        start.refusal = "a project needs a file name (FORM.rvf, say)";
        start.status = 2;
        return opening;
    }
    LockAttempt attempt = lockProject(path);
    struct stat st {};
    // A project that cannot be written is opened to be looked at, locked or not.
    const bool viewOnly = !projectWritable(path) && stat(path.c_str(), &st) == 0;
    // A lock that is not held refuses the project only when it could have been written. A missing
    // file in a folder without write access is not view-only, as there is nothing to look at, so
    // it still needs the lock.
    if (!attempt.lock.held() && !viewOnly) {
        start.refusal = path + ": " + attempt.message;
        start.status = 1;
        return opening;
    }
    Project project;
    project.path = path;
    project.lock = std::move(attempt.lock);
    project.readOnly = viewOnly;
    start.project = std::move(project);
    // A regular file of exactly 1048576 bytes is still read at once; one byte more moves it to a
    // thread. The lambda copies path, because the caller's string may be gone before the thread is
    // done.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > readBeforeWindow)
        opening.file = std::async(std::launch::async, [path] { return readProjectFile(path); });
    else
        opening.readNow = readProjectFile(path);
    return opening;
}

ProjectStart finishProject(ProjectOpening opening) {
    ProjectStart start = std::move(opening.start);
    if (!start.project) return start;
    // Exactly one of readNow and file was filled for an opening that was not refused; get() waits
    // until the thread has finished reading.
    const ProjectFile file = opening.readNow ? std::move(*opening.readNow) : opening.file.get();
    const std::string& path = start.project->path;
    if (file.exists && !file.read.form) {
        // The message is made before the reset, because path refers to a string inside the project
        // that the reset destroys.
        start.refusal = describeFailure(path, file.read.failure);
        start.status = 2;
        start.project.reset(); // and the lock with it
        return start;
    }
    if (file.exists) start.project->recorded = std::move(*file.read.form);
    // A missing file leaves the recorded design as a new Form and marks it unwritten, so that the
    // first hand-off creates the file.
    start.project->unwritten = !file.exists;
    start.project->writer->expect(path, stampOf(path));
    if (file.exists) loadHistory(*start.project);
    return start;
}

ProjectStart startProject(const std::string& path) {
    return finishProject(beginProject(path));
}

bool noteForm(Project& project, const Form& form) {
    // An equal revision ends the call without comparing the designs. A new one is remembered even
    // if no difference is found, so the same form is not compared twice.
    if (form.revision == project.seen) return false;
    project.seen = form.revision;
    FormChange change = changeBetween(project.recorded, form);
    if (change.none()) return false;
    // The change is applied to the recorded design before it is moved into the history; after the
    // move it can no longer be used.
    applyChange(project.recorded, change);
    recordStep(project.history, std::move(change));
    project.unwritten = true;
    project.changedAt = kitMilliseconds();
    return true;
}

bool overdue(const Project& project) {
    // A change recorded at 10000 is not overdue at 10499 and is at 10500.
    return project.unwritten && kitMilliseconds() - project.changedAt >= 500;
}

namespace {

bool takeStep(Project& project, Editor& editor, bool undo) {
    // Edits not yet noted become a step first, so that undo takes back the latest edit and the
    // recorded design matches the editor's before the step is applied to both.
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
    // The change on screen moved the revision on. Without this line the next noteForm would
    // compare the designs again for a step already accounted for.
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
    // Recorded by copy before the form is moved into the editor, and without its selection. The
    // history and the unwritten mark are left alone.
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

DialogEnd showWriteFailure(DialogState& dialogs, const std::string& path, int error,
                           QuitKeys quitKeys) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
    // name.
    const std::string name = path.substr(path.rfind('/') + 1);
    return showMessage(dialogs,
                       "Can't write file:", error == 0 ? name : name + ": " + std::strerror(error),
                       quitKeys);
}

namespace {

std::string timeStamp() {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

void handOff(Project& project) {
    project.unwritten = false;
    // The writer gets a copy of its own that cannot change, so the recorded design may go on
    // changing while the write is under way.
    project.handed =
        project.writer->hand(project.path, std::make_shared<const Form>(project.recorded));
}

// The recorded design to the writer if the file lags behind it; waited for
// when the shell asks each hand-off to be.
void handOffIfBehind(Project& project) {
    if (!project.unwritten) return;
    handOff(project);
    if (project.waitForWrites) project.writer->settle();
}

} // namespace

namespace {

// The file's own version beside the designer's, by the user's choice.
void settleChangedFile(Project& project, Editor& editor, DialogState& dialogs) {
    const std::string name = project.path.substr(project.path.rfind('/') + 1);
    showMessage(dialogs, "Changed by another program:", name);
    ProjectFile theirs = readProjectFile(project.path);
    // A file that is gone or does not read as a project cannot be adopted, so no question is asked
    // and the designer's version stays.
    const bool readable = theirs.exists && theirs.read.form;
    if (readable && !accepted(runDialog(dialogs, DialogKind::kindConfirm,
                                        "Keep your version over theirs?", nullptr))) {
        // Theirs, as a step: Ctrl+Z brings the designer's version back.
        FormChange change = changeBetween(project.recorded, *theirs.read.form);
        // The same change goes to the recorded design and to the editor, and only then into the
        // history, since recordStep takes it over by move.
        applyChange(project.recorded, change);
        changeFormOnScreen(editor, [&](Form& form) { applyChange(form, change); });
        recordStep(project.history, std::move(change));
        project.seen = editor.form.revision;
        // The file already holds this design, so nothing is left to write; the writer is told to
        // expect the file as it now stands.
        project.unwritten = false;
        project.writer->expect(project.path, stampOf(project.path));
        return;
    }
    // Yours, written over theirs, which goes to the state directory first.
    if (theirs.exists) {
        const std::optional<std::string> dir = stateDirectory();
        const std::string kept = dir ? *dir + "/theirs-" + timeStamp() + "-" + name : "";
        std::error_code error;
        if (kept.empty() || !std::filesystem::copy_file(project.path, kept, error))
            showMessage(dialogs, "Their version could not be kept:", name);
        else
            showMessage(dialogs, "Their version is kept in:", kept);
    }
    // The writer now expects the other program's file, so the next write can replace it. The
    // unwritten mark makes the last hand-off in catchUp send the designer's version.
    project.writer->expect(project.path, stampOf(project.path));
    project.unwritten = true;
}

} // namespace

CatchUp catchUp(Project& project, Editor& editor, DialogState& dialogs, QuitKeys quitKeys) {
    CatchUp result;
    if (project.readOnly) {
        if (project.unwritten && !project.readOnlyTold) {
            project.readOnlyTold = true;
            result.endRun = showMessage(dialogs, "This project cannot be written:",
                                        "Save Project As... keeps your changes.",
                                        quitKeys) == DialogEnd::quitKey;
        }
        return result;
    }
    handOffIfBehind(project);
    for (WriteOutcome& outcome : project.writer->takeOutcomes()) {
        if (outcome.changedElsewhere) {
            // An outcome for another path belongs to a file the project has since left, and needs
            // no choice from the user.
            if (outcome.path == project.path) settleChangedFile(project, editor, dialogs);
            continue;
        }
        if (outcome.result == FileReplace::replaced) {
            // Only a later write makes a failure good: if write 7 failed, success 8 clears it and
            // success 6 does not.
            if (project.failed && outcome.serial > project.failed->serial) project.failed.reset();
            continue;
        }
        // At the end a failure is told once, by where the design is kept.
        if (!result.endRun && !project.ending) {
            const DialogEnd end =
                !outcome.refused.empty()
                    ? showMessage(dialogs, "Can't write file:",
                                  outcome.path.substr(outcome.path.rfind('/') + 1) + ": " +
                                      outcome.refused,
                                  quitKeys)
                    : showWriteFailure(dialogs, outcome.path, outcome.error, quitKeys);
            result.endRun = end == DialogEnd::quitKey;
            result.failureShown = true;
        }
        project.failed = std::move(outcome);
    }
    // Yours chosen: written at once.
    handOffIfBehind(project);
    return result;
}

void settleProject(Project& project, Editor& editor, DialogState& dialogs, QuitKeys quitKeys) {
    if (project.readOnly) return;
    struct stat st {};
    const bool gone = lstat(project.path.c_str(), &st) != 0 && errno == ENOENT;
    // A failed write or a vanished file means the disk lacks the design even if nothing changed
    // since, so it is marked to be handed over again.
    if (project.failed || gone) project.unwritten = true;
    if (project.unwritten) handOff(project);
    project.writer->settle();
    catchUp(project, editor, dialogs, quitKeys);
    // The first catchUp may itself hand over a design, after the user keeps their version of a
    // changed file. The second round waits for that write and collects its outcome.
    project.writer->settle();
    catchUp(project, editor, dialogs, quitKeys);
}

void endProject(Project& project, Editor& editor, DialogState& dialogs, QuitKeys quitKeys) {
    // Set before settling, so that catchUp stores a failure without showing it and the user meets
    // a single message, the one below.
    project.ending = true;
    settleProject(project, editor, dialogs, quitKeys);
    // A read-only project counts as lost only if it was changed; one merely looked at ends like a
    // saved one.
    const bool lost = project.failed || (project.readOnly && project.unwritten);
    if (!lost) {
        saveHistory(project);
        return;
    }
    // Nothing of the design is lost: it goes where the program keeps its own.
    const std::optional<std::string> dir = stateDirectory();
    const std::string name = project.path.substr(project.path.rfind('/') + 1);
    std::string kept;
    if (dir) {
        kept = *dir + "/kept-" + timeStamp() + "-" + name;
        // The recorded design is written directly here, not through the writer thread. A failure
        // empties kept, which selects the message that nothing could be kept.
        if (writeProjectFile(kept, project.recorded).result != FileReplace::replaced) kept.clear();
    }
    // Said on standard error too: a quit request may close the box unseen.
    const std::string reason = project.failed && project.failed->error != 0
                                   ? std::strerror(project.failed->error)
                               : project.readOnly ? "it cannot be written"
                                                  : "it could not be written";
    if (!kept.empty()) {
        std::fprintf(stderr, "%s: %s; your design is kept in %s\n", project.path.c_str(),
                     reason.c_str(), kept.c_str());
        showMessage(dialogs, "Not saved; your design is kept in:", kept, quitKeys);
    } else {
        std::fprintf(stderr, "%s: %s, and your design could not be kept\n", project.path.c_str(),
                     reason.c_str());
        showMessage(dialogs, "Not saved, and not kept elsewhere:", name, quitKeys);
    }
}

std::string projectTitle(const std::string& path, bool readOnly) {
    // A read-only "/a/form.rvf" gives "form.rvf (read-only)" before the program's name.
    return path.substr(path.rfind('/') + 1) + (readOnly ? " (read-only)" : "") + " - RovavoRoro";
}

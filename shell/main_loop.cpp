// The program's entry: start-up and its completion, the polling loop that
// sorts each event into a menu command, a key command, a mouse press or the
// quit request, and the orderly shut-down back to text mode.
#include "shell/main_loop.h"

#include <cstdio>

#include "dialogs/dialog_layouts.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "menus/command_table.h"
#include "menus/menu_bar.h"
#include "menus/print_menu.h"
#include "project/form_on_screen.h"
#include "services/event_source.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "shell/mouse_press.h"
#include "shell/pass_check.h"
#include "shell/session.h"
#include "shell/startup.h"

namespace {

// Names the pass for the drawing-state check.
void describePass(char* out, size_t size, const LoopCommand& c) {
    if (!c.gotEvent) {
        std::snprintf(out, size, "a pass without an event (pointer at %d, %d)", c.at.x, c.at.y);
        return;
    }
    switch (c.commandClass) {
    case CommandClass::menu:
        std::snprintf(out, size, "menu command %s", c.chosen ? c.chosen->name : "(none)");
        break;
    case CommandClass::key:
        std::snprintf(out, size, "key command %d ('%c')", c.key,
                      c.key >= 32 && c.key < 127 ? c.key : '?');
        break;
    case CommandClass::mouse:
        std::snprintf(out, size, "mouse press at (%d, %d), buttons %d", c.at.x, c.at.y,
                      c.event.buttons);
        break;
    default:
        std::snprintf(out, size, "an event that is no command (kind 0x%02X at %d, %d)",
                      c.event.kind, c.at.x, c.at.y);
        break;
    }
}

} // namespace

LoopCommand pollEvent(Session& session, uint16 mask) {
    MenusState& menus = session.menus;
    LoopCommand c;
    c.gotEvent = nextEvent(false, &c.event);
    c.at = {c.event.x, c.event.y};
    // An empty poll would classify as a key with code 0; it is no command.
    if (!c.gotEvent) return c;
    switch (classifyEvent(&c.event)) {
    case EventKind::press:
        if ((mask & classBit(CommandClass::menu)) &&
            pointInRect(menus.menuBarRect, c.at.x, c.at.y)) {
            const MenuPick pick = trackMenus(menus, c.event, session.commands());
            c.event = pick.last;
            if (pick.chosen) {
                c.commandClass = CommandClass::menu;
                c.chosen = pick.chosen;
                // Where the pointer let go of the item.
                c.at = {pick.last.x, pick.last.y};
            }
        } else {
            c.commandClass = CommandClass::mouse;
        }
        break;
    case EventKind::key:
        if (mask & classBit(CommandClass::key)) {
            c.commandClass = CommandClass::key;
            c.key = static_cast<uint8>(c.event.key & 0xFF);
        }
        break;
    case EventKind::quitKey:
        if (mask & classBit(CommandClass::quit)) c.commandClass = CommandClass::quit;
        break;
    default: // a release alone is no command
        break;
    }
    return c;
}

void completeStartUp(Session& session) {
    kitSetFont(nullptr);
    kitPenSize(1, 1);
    coverScreen();
    drawMenuBar(session.menus);
    Rect portRect;
    kitScreenRect(&portRect);
    session.dialogs.messageLayout = computeMessageLayout(&portRect);
    computeFileLayout(&portRect);
    session.dialogs.fileBar = placeFileBar(dialogLayouts.fileLayout);
    allocateSaveUnder(session.dialogs, session.menus);
}

void runMainLoop(Session& session) {
    Editor& editor = session.editor;
    LoopCommand command;
    LoopObserver* observer = session.shell.observer;
    if (observer) observer->inHand = &command;
    bool quit = false;
    do {
        kitShowCursor(); // showing a shown cursor changes nothing
        PassStart start;
        passBegin(&start);
        command = pollEvent(session, mainLoopMask);
        char what[96];
        describePass(what, sizeof what, command);
        moveCrosshair(editor, command.at);
        showCoordinates(editor, command.at);
        switch (command.gotEvent ? command.commandClass : CommandClass::nothing) {
        case CommandClass::menu: {
            CommandContext context = session.commands();
            if (runCommand(*command.chosen, context) == CommandResult::quit) quit = true;
            break;
        }
        case CommandClass::key: {
            CommandContext context = session.commands();
            if (runKeyCommand(command.key, command.event.shiftFlags, context) ==
                CommandResult::quit)
                quit = true;
            break;
        }
        case CommandClass::mouse:
            handleMousePress(editor, command.at, command.event.buttons);
            break;
        case CommandClass::quit:
            quit = true;
            break;
        default:
            break;
        }
        reportPrintJob(editor, session.printing); // Ctrl+P's job, once it has answered
        if (session.project) {
            Project& project = *session.project;
            noteForm(project, editor.form);
            // Handed to the writer once the poll found nothing and the host
            // shows the screen's answer: the frame of a change comes first, and
            // no input waits for the disk. The end waits for the last write.
            if (quit)
                endProject(project, editor, session.dialogs);
            else if (((!command.gotEvent && kitScreenShown()) || overdue(project)) &&
                     catchUp(project, editor, session.dialogs))
                showStatus(editor.statusLine, "Not saved: Save Project As keeps it.");
        }
        passEnd(&start, what, session.shell.passReporter);
    } while (!quit);
    if (observer) observer->inHand = nullptr;
}

// The wait message is drawn while the graphics screen is still up; input and events stop before
// the display is switched and the graphics closed, and that last call supplies the exit status.
int shutDown(Session& session) {
    kitCursorShape(kitCursorHourglass);
    showStatus(session.editor.statusLine, "Wait..............");
    kitStopInput();
    kitStopEvents();
    kitSetDisplay(0);
    return kitCloseGraphics();
}

int programMain(Session& session) {
    if (session.opening) {
        const Project& opening = *session.opening->start.project;
        kitSetWindowTitle(projectTitle(opening.path, opening.readOnly).c_str());
    }
    if (session.project)
        kitSetWindowTitle(projectTitle(session.project->path, session.project->readOnly).c_str());
    startUp(session);
    completeStartUp(session);
    if (!session.startRefusal.empty()) {
        // Started from the desktop, where nobody reads standard error.
        showMessage(session.dialogs, "Can't open project:", session.startRefusal);
        shutDown(session);
        return session.startStatus;
    }
    if (session.opening) {
        // A large file was read while the title picture showed.
        ProjectStart start = finishProject(std::move(*session.opening));
        session.opening.reset();
        if (!start.project) {
            std::fprintf(stderr, "%s\n", start.refusal.c_str());
            if (session.shell.refusalsInWindow)
                showMessage(session.dialogs, "Can't open project:", start.refusal);
            shutDown(session);
            return start.status;
        }
        session.project = std::move(start.project);
    }
    if (session.project) {
        session.project->waitForWrites = session.shell.waitForWrites;
        adoptForm(*session.project, session.editor, session.project->recorded);
    }
    runMainLoop(session);
    return shutDown(session);
}

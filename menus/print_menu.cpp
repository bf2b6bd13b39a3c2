// The box lists what the printing system answers; the page is the one the
// project's test3.prg prints (commands/form_page.h), the job named after the
// project's file, as `rovavororo print FORM --printer` names it.
#include "menus/print_menu.h"

#include <string>
#include <utility>

#include "dialogs/printer_box.h"
#include "editor/status_line.h"
#include "print/printer_jobs.h"
#include "commands/form_page.h"
#include "project/project_session.h"

namespace {

// What the box shows instead of destinations, a line of its list a line.
std::string noDestinationText(const PrinterList& list) {
    switch (list.trouble) {
    case PrinterTrouble::timedOut:
        return "The printing system (CUPS)\ndid not answer within\n" +
               std::to_string(printerWaitSeconds) + " seconds.";
    // A listing without trouble comes here only when it is empty, since printerBoxList asks for
    // this text only when it has no entries.
    case PrinterTrouble::none:
        return "The printing system (CUPS)\nhas no destination.\n\n`lpstat -v` lists them.";
    // A listing ends in none, unreachable or timedOut, so this stands for unreachable.
    default:
        return "The printing system (CUPS)\ncan't be reached.\n\n`lpstat -r` says whether\nit "
               "is running.";
    }
}

} // namespace

PrinterBoxList printerBoxList(const PrinterList& list) {
    PrinterBoxList box;
    // A listing can time out while the default is being looked up, with its destinations already
    // filled in; they are left out then, and the box shows the message instead.
    if (list.trouble == PrinterTrouble::none)
        for (const PrinterDestination& d : list.destinations)
            box.entries.push_back({d.name, d.isDefault});
    if (box.entries.empty()) box.message = noDestinationText(list);
    return box;
}

namespace {

// The status line's width holds about 55 characters.
std::string jobStatus(const PrintJobResult& r) {
    switch (r.trouble) {
    case PrinterTrouble::none:
        return "Sent to " + r.destination + ", job " + std::to_string(r.jobId);
    case PrinterTrouble::unreachable:
    case PrinterTrouble::noDestination:
    case PrinterTrouble::noDefault:
        return "Not printed: the printing system (CUPS) can't be reached";
    case PrinterTrouble::timedOut:
        return "Not printed: CUPS did not answer within " + std::to_string(printerWaitSeconds) +
               " seconds";
    // The destination came from the box's list, but sendPrintJob lists again before sending, so
    // one removed in between ends here.
    case PrinterTrouble::unknown:
        return "Not printed: " + r.destination + " is gone";
    case PrinterTrouble::refused:
        return "Not printed: " + r.reason;
    case PrinterTrouble::notDrawn:
        return "Not printed: the page cannot be drawn";
    }
    return "Not printed";
}

} // namespace

CommandResult printToPrinter(CommandContext& context) {
    if (context.printing == nullptr || context.project == nullptr) return CommandResult::carryOn;
    PrinterJobs& jobs = *context.printing;
    StatusLineState& status = context.editor.statusLine;
    // Checked before askForPrinters, so a second Ctrl+P during a sending opens no box.
    if (printJobUnderWay(jobs)) {
        showStatus(status, "The last page is still being sent...");
        return CommandResult::carryOn;
    }
    askForPrinters(jobs);
    const PrinterBoxAnswer answer =
        runPrinterBox(context.dialogs, [&jobs]() -> std::optional<PrinterBoxList> {
            // An empty optional tells the box that the answer is still out, which differs from an
            // answer with no destinations: that one comes back as a list with a message.
            const std::optional<PrinterList> list = printersAnswered(jobs);
            if (!list) return std::nullopt;
            return printerBoxList(*list);
        });
    if (!answer.print) return CommandResult::carryOn;
    ProgramRead read = formPage(context.editor.form);
    // The variant must be tested first: std::get below throws if it holds the failure.
    if (std::holds_alternative<ReadFailure>(read)) {
        showStatus(status, "Not printed: the page cannot be drawn");
        return CommandResult::carryOn;
    }
    const std::string& path = context.project->path;
    // The job's title is what follows the last slash: "/work/order.rvf" has it at 5, so substr(6)
    // gives "order.rvf". Without a slash, npos + 1 wraps to 0 and the whole path is the title.
    startPrintJob(jobs, std::move(std::get<PrintedPage>(read)), answer.destination, answer.copies,
                  path.substr(path.find_last_of('/') + 1));
    showStatus(status, ("Sending to " + answer.destination + "...").c_str());
    return CommandResult::carryOn;
}

void reportPrintJob(Editor& editor, PrinterJobs& jobs) {
    // With no result the status line is left alone, so other messages stay up.
    if (const std::optional<PrintJobResult> result = printJobAnswered(jobs))
        showStatus(editor.statusLine, jobStatus(*result).c_str());
}

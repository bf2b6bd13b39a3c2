// Ctrl+P in a project: the print box, then the page sent to the destination
// chosen on a thread of its own; the status line says "Sending to office..."
// and, once the main loop's hook finds the job answered, where the page went
// ("Sent to office, job 12") or why not.
#pragma once

#include "menus/command_table.h"

#include "dialogs/printer_box.h"

struct PrinterJobs;
struct PrinterList;

CommandResult printToPrinter(CommandContext& context);
// The main loop's hook, once a pass: shows how a job sent went, once it has.
// Nothing happens, and nothing is drawn, while no job has answered.
void reportPrintJob(Editor& editor, PrinterJobs& jobs);
// What the box lists for the printing system's answer: its destinations,
// or what it says instead of them.
PrinterBoxList printerBoxList(const PrinterList& list);

// What the window asks of the printing system, each on a thread of its own,
// so that the main loop and the print box never wait for it: the list of
// destinations and the job of a page. Each is polled without waiting; one of
// each at a time. The record waits for what is still under way when it goes
// (at most printerWaitSeconds, as every wait for the scheduler ends then).
#pragma once

#include <future>
#include <optional>
#include <string>

#include "print/cups_printer.h"
#include "print/printed_page.h"

struct PrinterJobs {
    std::future<PrinterList> listing;
    std::future<PrintJobResult> job;
};

// Starts asking for the destinations, unless that is under way already; an
// answer left from a box closed before it came is dropped.
void askForPrinters(PrinterJobs& jobs);
// The answer once it is there, taken (a later ask starts anew); none before.
std::optional<PrinterList> printersAnswered(PrinterJobs& jobs);

// Draws the page as a PDF and sends it on a thread; false (nothing started)
// while the last job is still under way.
bool startPrintJob(PrinterJobs& jobs, PrintedPage page, std::string destination, int copies,
                   std::string title);
// How the job went, once it has, taken; none before and when there is none.
std::optional<PrintJobResult> printJobAnswered(PrinterJobs& jobs);
bool printJobUnderWay(const PrinterJobs& jobs);

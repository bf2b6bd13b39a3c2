// std::async runs each request on a thread of its own; libcups keeps its
// state for each thread, and the page's fonts are opened on the job's thread,
// so nothing is shared but the future.
#include "print/printer_jobs.h"

#include <chrono>
#include <utility>

#include "print/page_files.h"
#include "print/page_fonts.h"

namespace {

template <typename T> bool ready(const std::future<T>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

PrintJobResult drawAndSend(const PrintedPage& page, PrintJob job) {
    PageFonts fonts;
    std::string error;
    if (!fonts.open(error) || !pagePdf(page, fonts, job.pdf, error)) {
        PrintJobResult failed;
        failed.trouble = PrinterTrouble::notDrawn;
        failed.reason = error;
        failed.destination = job.destination;
        return failed;
    }
    return sendPrintJob(job, printerWaitSeconds * 1000);
}

} // namespace

void askForPrinters(PrinterJobs& jobs) {
    // An answer no box took (it was closed first) may be old by now.
    if (ready(jobs.listing)) jobs.listing.get();
    if (jobs.listing.valid()) return;
    jobs.listing =
        std::async(std::launch::async, [] { return listPrinters(printerWaitSeconds * 1000); });
}

std::optional<PrinterList> printersAnswered(PrinterJobs& jobs) {
    if (!ready(jobs.listing)) return std::nullopt;
    return jobs.listing.get();
}

bool startPrintJob(PrinterJobs& jobs, PrintedPage page, std::string destination, int copies,
                   std::string title) {
    if (jobs.job.valid()) return false;
    PrintJob job;
    job.destination = std::move(destination);
    job.copies = copies;
    job.title = std::move(title);
    job.landscape = page.landscape;
    jobs.job =
        std::async(std::launch::async, [page = std::move(page), job = std::move(job)]() mutable {
            return drawAndSend(page, std::move(job));
        });
    return true;
}

std::optional<PrintJobResult> printJobAnswered(PrinterJobs& jobs) {
    if (!ready(jobs.job)) return std::nullopt;
    return jobs.job.get();
}

bool printJobUnderWay(const PrinterJobs& jobs) {
    return jobs.job.valid();
}

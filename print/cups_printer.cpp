// The conversation with the scheduler goes over one connection of our own,
// whose every wait asks keepWaiting whether the deadline has passed: libcups'
// convenience calls would open the default connection, which waits as long
// as the system's settings say, and browse the network besides.
#include "print/cups_printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// libcups asks after each quarter second of silence. The quarters are
// counted too, so that the wait ends even where the clock stands still (a
// test's faked time).
constexpr int quarterMs = 250;

struct Deadline {
    Clock::time_point at;
    int quartersLeft = 0;
    bool passed = false;
};

int keepWaiting(http_t*, void* data) {
    auto* deadline = static_cast<Deadline*>(data);
    if (--deadline->quartersLeft > 0 && Clock::now() < deadline->at) return 1;
    deadline->passed = true;
    return 0;
}

// One connection to the scheduler named by the environment or client.conf
// (CUPS_SERVER: a host or a local socket's path), closed with the record.
class Connection {
  public:
    explicit Connection(int waitMs) {
        deadline_.at = Clock::now() + std::chrono::milliseconds(waitMs);
        deadline_.quartersLeft = waitMs / quarterMs;
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             waitMs, nullptr);
        // libcups says "Host is down" for every failure; where it looked says more.
        if (http_ == nullptr) {
            reason_ = cupsServer();
            return;
        }
        httpSetTimeout(http_, quarterMs / 1000.0, keepWaiting, &deadline_);
    }
    ~Connection() {
        if (http_ != nullptr) httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }
    bool timedOut() const { return deadline_.passed || Clock::now() >= deadline_.at; }
    const std::string& reason() const { return reason_; }

  private:
    http_t* http_ = nullptr;
    Deadline deadline_;
    std::string reason_;
};

std::string text(ipp_attribute_t* a) {
    const char* s = a != nullptr ? ippGetString(a, 0, nullptr) : nullptr;
    return s != nullptr ? s : "";
}

// CUPS-Get-Printers, then the default as lp finds it (LPDEST, PRINTER, the
// lpoptions files, the scheduler's own).
PrinterList listOn(Connection& connection) {
    PrinterList list;
    if (connection.http() == nullptr) {
        list.trouble = PrinterTrouble::unreachable;
        list.reason = connection.reason();
        return list;
    }
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const wanted[] = {"printer-name", "printer-info"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    ipp_t* response = cupsDoRequest(connection.http(), request, "/");
    const ipp_status_t status = cupsLastError();
    if (connection.timedOut()) {
        ippDelete(response);
        list.trouble = PrinterTrouble::timedOut;
        return list;
    }
    // The scheduler answers "not found" when it has no printer at all.
    if (response == nullptr ||
        (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        ippDelete(response);
        list.trouble = PrinterTrouble::unreachable;
        list.reason = std::string(cupsServer()) + " (" + cupsLastErrorString() + ")";
        return list;
    }
    PrinterDestination d;
    const auto keep = [&] {
        if (!d.name.empty()) list.destinations.push_back(d);
        d = PrinterDestination{};
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
         a = ippNextAttribute(response)) {
        if (ippGetGroupTag(a) != IPP_TAG_PRINTER) {
            keep();
            continue;
        }
        const char* name = ippGetName(a);
        if (name == nullptr) continue;
        if (std::strcmp(name, "printer-name") == 0) d.name = text(a);
        if (std::strcmp(name, "printer-info") == 0) d.info = text(a);
    }
    keep();
    ippDelete(response);
    std::sort(list.destinations.begin(), list.destinations.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    if (list.destinations.empty()) return list;

    cups_dest_t* chosen = cupsGetNamedDest(connection.http(), nullptr, nullptr);
    if (chosen != nullptr) {
        for (PrinterDestination& p : list.destinations)
            p.isDefault = p.name == chosen->name;
        cupsFreeDests(1, chosen);
    }
    if (connection.timedOut()) list.trouble = PrinterTrouble::timedOut;
    return list;
}

// The scheduler's word on the last request, or the deadline's.
PrinterTrouble lastTrouble(const Connection& connection, std::string& reason) {
    if (connection.timedOut()) return PrinterTrouble::timedOut;
    reason = cupsLastErrorString();
    return PrinterTrouble::refused;
}

} // namespace

PrinterList listPrinters(int waitMs) {
    Connection connection(waitMs);
    return listOn(connection);
}

PrintJobResult sendPrintJob(const PrintJob& job, int waitMs) {
    Connection connection(waitMs);
    PrintJobResult result;
    PrinterList list = listOn(connection);
    result.destination = job.destination;
    if (list.trouble != PrinterTrouble::none) {
        result.trouble = list.trouble;
        result.reason = list.reason;
        return result;
    }
    const auto there = std::find_if(
        list.destinations.begin(), list.destinations.end(), [&](const PrinterDestination& d) {
            return job.destination.empty() ? d.isDefault : d.name == job.destination;
        });
    if (there == list.destinations.end()) {
        result.trouble = list.destinations.empty() ? PrinterTrouble::noDestination
                         : job.destination.empty() ? PrinterTrouble::noDefault
                                                   : PrinterTrouble::unknown;
        result.destinations = std::move(list.destinations);
        return result;
    }
    result.destination = there->name;
    const char* name = result.destination.c_str();

    // A page for pre-printed stationery lands at its inches only on letter
    // paper that nothing scales.
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("media", "na_letter_8.5x11in", count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    count = cupsAddOption("orientation-requested", job.landscape ? "4" : "3", count, &options);
    if (job.copies > 0)
        count = cupsAddOption("copies", std::to_string(job.copies).c_str(), count, &options);
    http_t* http = connection.http();
    const int id = cupsCreateJob(http, name, job.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (id == 0) {
        result.trouble = lastTrouble(connection, result.reason);
        return result;
    }
    const bool sent =
        cupsStartDocument(http, name, id, job.title.c_str(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http, job.pdf.data(), job.pdf.size()) == HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(http, name) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!sent) {
        result.trouble = lastTrouble(connection, result.reason);
        // A job without its document would wait in the queue for nothing.
        if (result.trouble != PrinterTrouble::timedOut) cupsCancelJob2(http, name, id, 0);
        return result;
    }
    result.jobId = id;
    return result;
}

std::string destinationNames(const std::vector<PrinterDestination>& destinations) {
    std::string names;
    for (const PrinterDestination& d : destinations) {
        if (!names.empty()) names += ", ";
        names += d.name;
        if (d.isDefault) names += " (the default)";
    }
    return names;
}

std::string describePrinterTrouble(PrinterTrouble trouble, const std::string& reason,
                                   const std::string& destination,
                                   const std::vector<PrinterDestination>& destinations,
                                   int waitSeconds) {
    const std::string check = "`lpstat -r` says whether it is running";
    switch (trouble) {
    case PrinterTrouble::none:
        return "";
    case PrinterTrouble::unreachable:
        return "the printing system (CUPS) could not be reached at " + reason + "; " + check;
    case PrinterTrouble::timedOut:
        return "the printing system (CUPS) did not answer within " + std::to_string(waitSeconds) +
               " seconds; " + check;
    case PrinterTrouble::noDestination:
        return "the printing system (CUPS) has no destination to print on; " + check +
               ", `lpstat -v` which destinations it has";
    case PrinterTrouble::noDefault:
        return "no destination is the default; name one of: " + destinationNames(destinations);
    case PrinterTrouble::unknown:
        return "there is no destination " + destination +
               "; there are: " + destinationNames(destinations);
    case PrinterTrouble::refused:
        return destination + " refused the job: " + reason;
    case PrinterTrouble::notDrawn:
        return "the page cannot be drawn: " + reason;
    }
    return reason;
}

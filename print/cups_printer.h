// The printing system (CUPS) through libcups: the destinations it has, with
// the one lp would choose marked, and a printed page sent to one of them as a
// PDF job on letter paper without scaling. Every wait for the scheduler ends
// at a deadline, so a scheduler that does not answer is given up.
#pragma once

#include <string>
#include <vector>

// How long a command or a print box waits for the scheduler, in all.
constexpr int printerWaitSeconds = 10;

struct PrinterDestination {
    std::string name;
    std::string info; // the scheduler's description, often empty
    bool isDefault = false;
};

enum class PrinterTrouble : int {
    none,
    unreachable,   // no scheduler at the address (reason: the address), or a failed listing
    timedOut,      // the scheduler did not answer in time
    noDestination, // a scheduler without a single destination
    noDefault,     // no destination named and none is the default
    unknown,       // the destination named is not there
    refused,       // the scheduler refused the job (reason: its word)
    notDrawn,      // the page could not be drawn (reason: cairo's or the fonts' word)
};

struct PrinterList {
    PrinterTrouble trouble = PrinterTrouble::none; // none, unreachable or timedOut
    std::string reason;
    std::vector<PrinterDestination> destinations; // sorted by name
};

// The scheduler's destinations, waiting at most waitMs in all.
PrinterList listPrinters(int waitMs);

struct PrintJob {
    std::string destination; // empty: the default destination, as lp chooses it
    std::string pdf;         // the whole document
    std::string title;       // the job's name: the file printed
    int copies = 0;          // 0: as the destination's default
    bool landscape = false;
};

struct PrintJobResult {
    PrinterTrouble trouble = PrinterTrouble::none;
    std::string reason;
    std::string destination; // where it went, or was to go
    int jobId = 0;
    std::vector<PrinterDestination> destinations; // those there are, for unknown and noDefault
};

// Sends the job, waiting at most waitMs in all; done once the scheduler holds it.
PrintJobResult sendPrintJob(const PrintJob& job, int waitMs);

// What went wrong, for a person: one sentence without the file's name, e.g.
// "the printing system (CUPS) could not be reached at /run/cups/cups.sock;
// `lpstat -r` says whether it is running".
std::string describePrinterTrouble(PrinterTrouble trouble, const std::string& reason,
                                   const std::string& destination,
                                   const std::vector<PrinterDestination>& destinations,
                                   int waitSeconds);
// "lab, office (the default)".
std::string destinationNames(const std::vector<PrinterDestination>& destinations);

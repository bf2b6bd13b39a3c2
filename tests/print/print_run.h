// What the print tests share: running the print command as the entry does,
// in a scratch directory of the test, with what it printed kept.
#pragma once

#include <filesystem>
#include <string>

#include "print/printed_page.h"

namespace printtest {

struct PrintRun {
    int status = -1;
    std::string out, err;
};

// A fresh directory for one test, removed with the object.
class PrintScratch {
  public:
    explicit PrintScratch(const std::string& name);
    ~PrintScratch();
    PrintScratch(const PrintScratch&) = delete;
    PrintScratch& operator=(const PrintScratch&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to a file in it and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
};

// `rovavororo print program out` through printCommand.
PrintRun runPrint(const std::string& program, const std::string& out);

// The summary's second line when the page has texts.
inline const std::string printFontNote =
    "Texts print in the printer's default font (10 characters an inch, 12 points), whatever "
    "their size on the screen.\n";

std::string fileBytes(const std::filesystem::path& p);

// The program around the body, as the writer frames it, with LF line ends.
std::string framedProgram(const std::string& body, bool landscape = false);

} // namespace printtest

using namespace printtest;

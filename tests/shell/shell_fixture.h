// What the shell's and the file services' tests share: a scratch directory to
// run in, the program's data directory, and running a piece of the program in
// a child process to see its exit status and its two real output streams.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/scenario.h"

// The committed data/ directory (title picture and documents).
std::filesystem::path dataDirectory();

// Makes a fresh empty directory and changes into it; the destructor changes
// back and removes it.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return dir_; }
    void write(const std::string& name, const std::string& bytes) const;
    void copyTitlePicture() const; // data/VRNPCX.PCX into the directory

  private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

struct ChildResult {
    int status = -1; // exit status, or -1 when the child did not exit normally
    std::string out; // what reached standard output
    std::string err; // what reached standard error
};
// Runs body in a forked child with its streams captured; a body that returns
// instead of exiting gives status 200.
ChildResult runInChild(const std::function<void()>& body);

// A scenario in a scratch directory of its own.
class ShellScenario : public Scenario {
  protected:
    ScratchDirectory scratch;
};

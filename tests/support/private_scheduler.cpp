/*
 * Runs a CUPS scheduler from a shell script in a scratch directory and points libcups at its
 * socket through CUPS_SERVER. That variable belongs to the whole process, so every client call in
 * the test sees it until a destructor clears it. The directory ties the steps together: start and
 * stop are given it, and kept jobs are read from its jobs folder.
 */
#include "tests/support/private_scheduler.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

const fs::path script = fs::path(__FILE__).parent_path() / "private_cups.sh";

// A quote inside the text closes the quoting, adds an escaped quote and reopens it: a'b becomes
// 'a'\''b'. Queue names may hold * or !, which the shell must not interpret.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

PrivateScheduler::PrivateScheduler(const std::vector<std::string>& queues) {
    std::string pattern = (fs::temp_directory_path() / "cupsXXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern. On failure dir_ stays empty, which
    // makes the destructor do nothing.
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    std::string command = "bash " + quoted(script.string()) + " start " + quoted(dir_.string());
    for (const std::string& q : queues)
        command += " " + quoted(q);
    started_ = std::system(command.c_str()) == 0;
    if (!started_) return;
    setenv("CUPS_SERVER", (dir_ / "cups.sock").c_str(), 1);
    // The default is the scheduler's own, whatever the environment says.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
}

PrivateScheduler::~PrivateScheduler() {
    if (dir_.empty()) return;
    unsetenv("CUPS_SERVER");
    const std::string command =
        "bash " + quoted(script.string()) + " stop " + quoted(dir_.string());
    if (std::system(command.c_str()) != 0) return; // left for the system's cleaning
    std::error_code error;
    fs::remove_all(dir_, error);
}

std::string PrivateScheduler::jobArguments(int job) const {
    const fs::path args = dir_ / "jobs" / (std::to_string(job) + ".args");
    for (int i = 0; i < 100 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(args);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

fs::path PrivateScheduler::jobDocument(int job) const {
    return dir_ / "jobs" / (std::to_string(job) + ".data");
}

SchedulerAt::SchedulerAt(const std::string& path) {
    setenv("CUPS_SERVER", path.c_str(), 1);
}

SchedulerAt::~SchedulerAt() {
    unsetenv("CUPS_SERVER");
}

// Ctrl+P in a project, against a CUPS scheduler of the test's own: the box
// lists its destinations with the default chosen, arrows and digits choose,
// Enter sends the page (named after the project, with the copies) off the
// main loop and the status line says where it went; without a scheduler, or
// with one that does not answer, the box says so, stays answerable and
// sends nothing. In the plain run Ctrl+P only rings the bell, as before.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "dialogs/printer_box.h"
#include "editor/status_line.h"
#include "menus/print_menu.h"
#include "print/cups_printer.h"
#include "document/project_format.h"
#include "project/project_session.h"
#include "tests/editor/editor_scenario.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/private_scheduler.h"

namespace {

constexpr uint8 ctrlP = 16;
constexpr uint16 scanDown = 80;

template <typename T> void awaitFuture(const std::future<T>& f) {
    while (f.valid() && f.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    }
}
// Steps that wait, in real time, for the box's list and for the job.
void awaitListing() {
    headless::call([] { awaitFuture(session().printing.listing); });
}
void awaitJob() {
    headless::call([] { awaitFuture(session().printing.job); });
}

std::string statusText() {
    return session().editor.statusLine.status;
}

class PrintBoxScenario : public EditorScenario {
  protected:
    ScratchDirectory scratch;
    void startOnInvoice() {
        Form form;
        FormObject box;
        box.kind = ObjectKind::box;
        box.left = 1, box.top = 1, box.right = 4, box.bottom = 2;
        box.lineStyle = LineStyle::thin;
        form.objects.push_back(box);
        scratch.write("invoice.rvf", writeProjectText(form));
        ProjectStart start = startProject("invoice.rvf");
        ASSERT_TRUE(start.project) << start.refusal;
        nextSession().project = std::move(start.project);
    }
};

// A socket that takes connections and never answers.
class MuteScheduler {
  public:
    explicit MuteScheduler(const std::string& path) : path_(path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        listening_ =
            bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 8) == 0;
    }
    ~MuteScheduler() {
        close(fd_);
        unlink(path_.c_str());
    }
    MuteScheduler(const MuteScheduler&) = delete;
    MuteScheduler& operator=(const MuteScheduler&) = delete;
    bool listening() const { return listening_; }

  private:
    std::string path_;
    int fd_ = -1;
    bool listening_ = false;
};

// Steps that open the box straight on the screen as it is, showing `list`,
// keep its picture in `shot` and close it with Enter: what Ctrl+P should show.
void boxShowing(const PrinterList& list, ScreenShot& shot) {
    headless::call([list] {
        runPrinterBox(session().dialogs,
                      [list]() -> std::optional<PrinterBoxList> { return printerBoxList(list); });
    });
    headless::call([&shot] { shot = captureScreen(); });
    headless::key(13);
}

} // namespace

TEST_F(PrintBoxScenario, EnterSendsThePageToTheDefaultDestinationOffTheMainLoop) {
    PrivateScheduler scheduler({"lab", "office*"});
    ASSERT_TRUE(scheduler.started());
    startOnInvoice();
    headless::wait(1);
    headless::key(ctrlP);
    awaitListing();
    headless::call([] { savePng("print-box-destinations"); });
    headless::key(13);
    headless::call([] { EXPECT_EQ(statusText(), "Sending to office..."); });
    awaitJob();
    headless::call([] { EXPECT_EQ(statusText(), "Sent to office, job 1"); });
    headless::key(27);
    EXPECT_EQ(runProgram(), 0);
    const std::string args = scheduler.jobArguments(1);
    EXPECT_NE(args.find("\ninvoice.rvf\n1\n"), std::string::npos) << args;
    EXPECT_NE(args.find("media=na_letter_8.5x11in"), std::string::npos) << args;
    EXPECT_NE(args.find("print-scaling=none"), std::string::npos) << args;
    EXPECT_NE(args.find("orientation-requested=3"), std::string::npos) << args;
}

TEST_F(PrintBoxScenario, ArrowsChooseTheDestinationAndDigitsTheCopies) {
    PrivateScheduler scheduler({"lab*", "office", "studio"});
    ASSERT_TRUE(scheduler.started());
    startOnInvoice();
    headless::wait(1);
    headless::key(ctrlP);
    awaitListing();
    headless::key(0, scanDown);
    headless::key(0, scanDown);
    headless::key(0, scanDown); // past the last row it stays on studio
    headless::text("12");
    headless::key(8); // 12 -> 1
    headless::text("3");
    headless::call([] { savePng("print-box-studio-13-copies"); });
    headless::key(13);
    awaitJob();
    headless::call([] { EXPECT_EQ(statusText(), "Sent to studio, job 1"); });
    headless::key(27);
    EXPECT_EQ(runProgram(), 0);
    const std::string args = scheduler.jobArguments(1);
    EXPECT_NE(args.find("\ninvoice.rvf\n13\n"), std::string::npos) << args;
}

TEST_F(PrintBoxScenario, WithoutASchedulerTheBoxSaysSoAndSendsNothing) {
    const SchedulerAt nowhere((scratch.path() / "missing.sock").string());
    startOnInvoice();
    headless::wait(1);
    ScreenShot before, expected;
    headless::call([&] { before = captureScreen(); });
    PrinterList unreachable;
    unreachable.trouble = PrinterTrouble::unreachable;
    boxShowing(unreachable, expected);
    headless::key(ctrlP);
    awaitListing();
    headless::call([&] {
        EXPECT_TRUE(screenMatches("print-box-unreachable", expected, printerBoxLayout().boxRect));
    });
    headless::key(13); // nothing to choose: Enter only closes the box
    headless::call([&] {
        EXPECT_TRUE(screenMatches("print-box-closed", before)) << "the screen as it was";
        EXPECT_FALSE(session().printing.job.valid()) << "no job without a destination";
    });
    headless::key(27);
    EXPECT_EQ(runProgram(), 0);
}

// The box opens at once and Cancel closes it while the scheduler keeps
// silent; once the wait is given up, the box says how long it waited.
TEST_F(PrintBoxScenario, ASilentSchedulerNeverHoldsTheWindow) {
    const std::string path = (scratch.path() / "mute.sock").string();
    MuteScheduler mute(path);
    ASSERT_TRUE(mute.listening());
    const SchedulerAt silent(path);
    startOnInvoice();
    headless::wait(1);
    ScreenShot expected;
    PrinterList timedOut;
    timedOut.trouble = PrinterTrouble::timedOut;
    boxShowing(timedOut, expected);
    headless::key(ctrlP);
    headless::call([] {
        EXPECT_EQ(session().printing.listing.wait_for(std::chrono::seconds(0)),
                  std::future_status::timeout)
            << "the box is open and the scheduler has not answered";
    });
    const Rect cancel = printerBoxLayout().cancelRect;
    headless::click(static_cast<int16>(cancel.left + 5), static_cast<int16>(cancel.top + 5));
    headless::key(ctrlP); // the same question, still under way
    awaitListing();
    headless::call([&] {
        EXPECT_TRUE(screenMatches("print-box-timed-out", expected, printerBoxLayout().boxRect));
    });
    headless::key(13);
    headless::key(27);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_FALSE(session().printing.job.valid());
}

// Without a project the key is what it always was: the bell, and nothing else.
TEST_F(Scenario, CtrlPOutsideAProjectOnlyRingsTheBell) {
    headless::wait(1);
    ScreenShot before;
    int bells = 0;
    headless::call([&] {
        before = captureScreen();
        bells = bellsRung();
    });
    headless::key(ctrlP);
    headless::call([&] {
        EXPECT_EQ(bellsRung(), bells + 1);
        EXPECT_TRUE(screenMatches("ctrl-p-plain-run", before));
        EXPECT_FALSE(session().printing.listing.valid());
    });
    headless::key(27);
    EXPECT_EQ(runProgram(), 0);
}

// The fatal exit: its two lines on standard error, the kit's pending error and
// the exit status, run in a child process because it ends the program.
#include "kit/kit.h"
#include "services/fatal_error.h"
#include "tests/shell/shell_fixture.h"

namespace {

using FatalError = ShellScenario;

// Callers pass the code negated, so -104 is expected as "#104"; the spelling matters, as the text
// is compared exactly.
std::string header(int number) {
    return "\n\n VadaZevidaza DEMO: Abormal End Error #" + std::to_string(number) + "\n";
}

TEST_F(FatalError, WithoutAPendingKitErrorTheRunEndsCleanly) {
    struct Case {
        int16 code;
        const char* fileName;
        const char* line;
    };
    // Of these codes only -104 prints its file name; -105 is given one to show that it stays out
    // of the line. -5 and -114 share the unknown line but keep their own numbers in the header.
    const Case cases[] = {
        {-100, "", "    Image save buffer too small (not enough memory) \n"},
        {-101, "", "    Graphics driver not loaded \n"},
        {-103, "", "    Not Enough Memory! \n"},
        {-104, "VRNPCX.PCX", "    Unable to load file VRNPCX.PCX\n"},
        {-105, "ignored", "    No mouse or serial port detected \n"},
        {-113, "", "    FATAL SIGNAL: unknown type \n"},
        {-5, "", "    Unknown Error \n"},
        {-114, "", "    Unknown Error \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The boot's own pending error, if there is one, is taken first: left pending, it would
        // turn status 0 into 8.
        const ChildResult r = runInChild([&] {
            bootProgram();
            kitTakeError();
            fatalError(c.code, c.fileName);
        });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, header(-c.code) + c.line);
        const std::string tail = "\n End of run, no errors";
        // Without this check a shorter output would wrap the unsigned subtraction below and make
        // substr throw.
        ASSERT_GE(r.out.size(), tail.size());
        EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    }
}

TEST_F(FatalError, PendingKitErrorIsReportedWithStatusEight) {
    const ChildResult r = runInChild([] {
        bootProgram();
        kitTakeError();
        kitRecordError(3329);
        fatalError(-100, "");
    });
    EXPECT_EQ(r.status, 8);
    // The pair is the error number split by 128: 3329 = 26 * 128 + 1, hence 26/1.
    EXPECT_EQ(r.err, header(100) + "    Image save buffer too small (not enough memory) \n" +
                         "\nQueryError Error#3329:  26/1");
    EXPECT_EQ(r.out.find("End of run"), std::string::npos);
}

TEST_F(FatalError, WorksBeforeGraphicsWereOpened) {
    // No bootProgram here, and a null file name, which this code's line does not use.
    const ChildResult r = runInChild([] { fatalError(-106, nullptr); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, header(106) + "    User initiated abort \n");
}

} // namespace

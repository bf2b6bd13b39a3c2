// The writer thread: every hand-off's form reaches the file or is overtaken by
// a newer one, the newest always last; how each write went comes back; the end
// waits for what is under way and what waits; a write killed at any moment
// leaves the old file or the new one, whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "document/project_format.h"
#include "document/project_reader.h"
#include "project/project_writer.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/random_seed.h"

namespace {

std::shared_ptr<const Form> boxes(int count) {
    auto form = std::make_shared<Form>();
    for (int i = 0; i < count; ++i) {
        FormObject o;
        o.left = static_cast<float>(i) / 100;
        o.right = o.left + 1;
        o.bottom = 1;
        o.lineStyle = LineStyle::thin;
        form->objects.push_back(o);
    }
    return form;
}

std::size_t objectsOnDisk(const std::string& path) {
    const ProjectFile file = readProjectFile(path);
    EXPECT_TRUE(file.exists && file.read.form) << describeFailure(path, file.read.failure);
    return file.read.form ? file.read.form->objects.size() : 0;
}

TEST(ProjectWriter, HandOffsInQuickSuccessionEndWithTheNewestOnDisk) {
    ScratchDirectory scratch;
    ProjectWriter writer;
    std::uint64_t last = 0;
    for (int i = 1; i <= 200; ++i)
        last = writer.hand("form.rvf", boxes(i % 7 == 0 ? 2000 : i));
    writer.settle();
    EXPECT_EQ(objectsOnDisk("form.rvf"), 200u);
    const std::vector<WriteOutcome> outcomes = writer.takeOutcomes();
    ASSERT_FALSE(outcomes.empty());
    EXPECT_LE(outcomes.size(), 200u);
    EXPECT_EQ(outcomes.back().serial, last) << "the newest is written last";
    for (std::size_t i = 1; i < outcomes.size(); ++i)
        EXPECT_LT(outcomes[i - 1].serial, outcomes[i].serial) << "in the order handed";
    for (const WriteOutcome& o : outcomes)
        EXPECT_EQ(o.result, FileReplace::replaced);
    EXPECT_TRUE(writer.takeOutcomes().empty()) << "each outcome is taken once";
}

TEST(ProjectWriter, AFailedWriteComesBackAsAValue) {
    ScratchDirectory scratch;
    ProjectWriter writer;
    writer.hand("no such directory/form.rvf", boxes(1));
    writer.hand("form.rvf", boxes(1));
    writer.settle();
    const std::vector<WriteOutcome> outcomes = writer.takeOutcomes();
    ASSERT_GE(outcomes.size(), 1u);
    for (const WriteOutcome& o : outcomes)
        EXPECT_EQ(o.result == FileReplace::replaced, o.path == "form.rvf") << o.path;
    EXPECT_EQ(objectsOnDisk("form.rvf"), 1u);
}

TEST(ProjectWriter, TheEndWaitsForTheWriteUnderWayAndTheOneWaiting) {
    ScratchDirectory scratch;
    {
        ProjectWriter writer;
        writer.hand("a.rvf", boxes(20000)); // likely still under way at the end
        writer.hand("b.rvf", boxes(3));
    }
    EXPECT_EQ(objectsOnDisk("b.rvf"), 3u);
    // a.rvf may have been overtaken while it waited; if written, it is whole.
    if (std::filesystem::exists("a.rvf")) {
        EXPECT_EQ(objectsOnDisk("a.rvf"), 20000u);
    }
}

// A child writes two forms in turn for ever; killed at a random moment, the
// file it leaves is one of them, whole (or none yet).
TEST(ProjectWriter, AKilledWriteLeavesTheOldFileOrTheNewWhole) {
    ScratchDirectory scratch;
    const std::string small = writeProjectText(*boxes(10));
    const std::string large = writeProjectText(*boxes(5000));
    std::mt19937 rng(chooseSeed());
    std::set<std::string> seen;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                writeProjectFile("form.rvf", *boxes(i % 2 == 0 ? 10 : 5000));
        }
        usleep(std::uniform_int_distribution<useconds_t>(1000, 40000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::ifstream in("form.rvf", std::ios::binary);
        if (!in) continue; // killed before its first rename
        std::stringstream bytes;
        bytes << in.rdbuf();
        ASSERT_TRUE(bytes.str() == small || bytes.str() == large) << "round " << round;
        seen.insert(bytes.str() == small ? "small" : "large");
    }
    EXPECT_FALSE(seen.empty());
}

} // namespace

// What the reader would refuse is never written: the old file stays, and the
// writer says what is wrong, as the outcome of a hand-off too.
TEST(ProjectWriter, RefusesAFormTheReaderWouldRefuse) {
    struct Case {
        const char* what;
        void (*spoil)(FormObject&);
        const char* refused;
    };
    const Case cases[] = {
        {"an infinite left", [](FormObject& o) { o.left = std::numeric_limits<float>::infinity(); },
         "object 2: left is out of range"},
        {"a NaN point size", [](FormObject& o) { o.pointSize = std::nanf(""); },
         "object 2: pointSize is out of range"},
        {"an unknown kind", [](FormObject& o) { o.kind = static_cast<ObjectKind>(7); },
         "object 2: kind must be \"box\", \"circle\", \"line\" or \"text\""},
        {"a line style past the pens",
         [](FormObject& o) { o.lineStyle = static_cast<LineStyle>(12); },
         "object 2: lineStyle must be from 0 to 11"},
        {"a font past the last", [](FormObject& o) { o.fontIndex = 3; },
         "object 2: font must be from 0 to 2"},
        {"a text too long", [](FormObject& o) { o.text.assign(textLimit + 1, 'x'); },
         "object 2: text is longer than 199 characters"},
    };
    ScratchDirectory scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form = *boxes(3);
        ASSERT_EQ(writeProjectFile("form.rvf", form).result, FileReplace::replaced);
        c.spoil(form.objects[1]);
        const ProjectWriteReport report = writeProjectFile("form.rvf", form);
        EXPECT_EQ(report.result, FileReplace::cannotWrite);
        EXPECT_EQ(report.refused, c.refused);
        EXPECT_EQ(objectsOnDisk("form.rvf"), 3u);
        ProjectWriter writer;
        writer.hand("form.rvf", std::make_shared<const Form>(form));
        writer.settle();
        const std::vector<WriteOutcome> outcomes = writer.takeOutcomes();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].refused, c.refused);
        EXPECT_TRUE(readProjectFile("form.rvf").read.form);
    }
}

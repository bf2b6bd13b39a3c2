// The project commands without a window: make-prg writes what File > Make
// PRG File writes in the designer on the same project, print gives the page
// print gives for that test3.prg, import reads a test3.prg back into a new
// project and never writes over one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/form_history.h"
#include "commands/project_commands.h"
#include "document/project_format.h"
#include "document/project_reader.h"
#include "project/project_session.h"
#include "tests/menus/menu_script.h"
#include "tests/print/print_run.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

struct CommandRun {
    int status = -1;
    std::string out, err;
};

std::string drained(std::FILE* f) {
    std::string s;
    std::rewind(f);
    for (int c = 0; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

CommandRun run(int (*command)(int, char**, std::FILE*, std::FILE*), std::vector<std::string> args) {
    args.insert(args.begin(), "rovavororo");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* o = std::tmpfile();
    std::FILE* e = std::tmpfile();
    CommandRun r;
    r.status = command(static_cast<int>(args.size()), argv.data(), o, e);
    r.out = drained(o);
    r.err = drained(e);
    return r;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program without its creation-time line, the one line that may differ.
std::string withoutCreationTime(std::string program) {
    const std::string key = "* Date Started ........: ";
    const std::size_t at = program.find(key);
    if (at != std::string::npos) program.erase(at, program.find('\n', at) - at);
    return program;
}

FormObject object(ObjectKind kind, InchRect r, LineStyle style, const char* text = "") {
    FormObject o;
    o.kind = kind;
    o.left = r.left, o.top = r.top, o.right = r.right, o.bottom = r.bottom;
    o.lineStyle = style;
    o.fillKind = FillKind::solid;
    o.text = text;
    o.charsPerInch = 3.0f;
    o.pointSize = 20.0f;
    return o;
}

using ProjectCommands = ShellScenario;

// Every kind, a text with all three quotes and control bytes, landscape.
Form everyKind() {
    Form form;
    form.orientation = Orientation::landscape;
    form.objects.push_back(
        object(ObjectKind::box, {0.5f, 0.75f, 4.25f, 2.5f}, LineStyle::doubleLine));
    form.objects.push_back(object(ObjectKind::circle, {5, 1, 6, 2}, LineStyle::thin));
    form.objects.push_back(object(ObjectKind::line, {0.5f, 3, 9.5f, 3}, LineStyle::pen4));
    form.objects.push_back(object(ObjectKind::line, {7, 0.5f, 7, 6}, LineStyle::dashed));
    form.objects.push_back(object(ObjectKind::text, {1, 4, 5, 4.3f}, LineStyle::thin,
                                  "Total \"due\" 'now' [\x9c]\x01"));
    return form;
}

TEST_F(ProjectCommands, MakePrgWritesWhatMakePrgFileWrites) {
    menuscript::layout();
    headless::reset();
    scratch.write("form.rvf", writeProjectText(everyKind()));
    ProjectStart start = startProject("form.rvf");
    ASSERT_TRUE(start.project) << start.refusal;
    nextSession().project = std::move(start.project);
    menuscript::choose("file.makePrg");
    headless::key(keyEnter);
    headless::key(keyEscape);
    ASSERT_EQ(runProgram(), 0);
    session().project.reset();
    const std::string designed = bytesOf("test3.prg");
    ASSERT_FALSE(designed.empty());
    const CommandRun made = run(makePrgCommand, {"make-prg", "form.rvf", "out.prg"});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(withoutCreationTime(bytesOf("out.prg")), withoutCreationTime(designed));
}

TEST_F(ProjectCommands, PrintOnAProjectGivesThePageItsProgramPrints) {
    scratch.write("form.rvf", writeProjectText(everyKind()));
    ASSERT_EQ(run(makePrgCommand, {"make-prg", "form.rvf", "test3.prg"}).status, 0);
    EXPECT_TRUE(looksLikeProject("form.rvf"));
    EXPECT_FALSE(looksLikeProject("test3.prg"));
    // A FIFO with no writer is never waited on: print takes it for a
    // program (and refuses it), a project's reader refuses it.
    ASSERT_EQ(mkfifo("fifo.rvf", 0600), 0);
    EXPECT_FALSE(looksLikeProject("fifo.rvf"));
    const ProjectFile fifo = readProjectFile("fifo.rvf");
    EXPECT_TRUE(fifo.exists);
    EXPECT_EQ(describeFailure("fifo.rvf", fifo.read.failure), "fifo.rvf: not a regular file");
    const CommandRun project = run(printProjectCommand, {"print", "form.rvf", "project.png"});
    EXPECT_EQ(project.status, 0) << project.err;
    const printtest::PrintRun program = printtest::runPrint("test3.prg", "program.png");
    EXPECT_EQ(program.status, 0) << program.err;
    EXPECT_EQ(bytesOf("project.png"), bytesOf("program.png"));
    EXPECT_EQ(project.out, program.out);
    EXPECT_EQ(project.out,
              "3 boxes and lines, 1 text; 1 circle is not printed (test3.prg holds only its "
              "comment)\nTexts print in the printer's default font (10 characters an inch, 12 "
              "points), whatever their size on the screen.\n");
}

TEST_F(ProjectCommands, ImportReadsAProgramBackIntoANewProject) {
    scratch.write("form.rvf", writeProjectText(everyKind()));
    ASSERT_EQ(run(makePrgCommand, {"make-prg", "form.rvf", "test3.prg"}).status, 0);
    const CommandRun imported = run(importCommand, {"import", "test3.prg", "back.rvf"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "back.rvf: 4 objects; 1 circle could not be recovered (test3.prg "
                            "holds only its comment)\n");
    const ProjectFile back = readProjectFile("back.rvf");
    ASSERT_TRUE(back.read.form);
    const Form& form = *back.read.form;
    EXPECT_EQ(form.orientation, Orientation::landscape);
    ASSERT_EQ(form.objects.size(), 4u);
    const Form original = everyKind();
    const int kept[] = {0, 2, 3, 4}; // the circle is only a comment
    for (int i = 0; i < 4; ++i) {
        const FormObject& want = original.objects[kept[i]];
        const FormObject& got = form.objects[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_FLOAT_EQ(got.left, want.left);
        EXPECT_FLOAT_EQ(got.top, want.top);
        if (got.kind != ObjectKind::text) {
            EXPECT_FLOAT_EQ(got.right, want.right);
            EXPECT_FLOAT_EQ(got.bottom, want.bottom);
            EXPECT_EQ(got.lineStyle, want.lineStyle);
        }
        EXPECT_EQ(got.text, want.text);
    }
    // The imported project makes the same program again.
    ASSERT_EQ(run(makePrgCommand, {"make-prg", "back.rvf", "again.prg"}).status, 0);
    std::string first = withoutCreationTime(bytesOf("test3.prg"));
    const std::string circle = "\r\n// Circle (only supported in release version)\r\n";
    first.erase(first.find(circle), circle.size());
    EXPECT_EQ(withoutCreationTime(bytesOf("again.prg")), first);
    // One object is one, not "1 objects".
    scratch.write("one.prg", "hpBox(1.00, 1.00, 2.00, 2.00, 1, 'I')\n");
    EXPECT_EQ(run(importCommand, {"import", "one.prg", "one.rvf"}).out, "one.rvf: 1 object\n");
}

TEST_F(ProjectCommands, TheCommandsRefuseWhatTheyCannotDo) {
    const std::string damaged = "{\"format\": \"rovavororo-project\", \"version\": 1, \"x\"}";
    scratch.write("bad.rvf", damaged);
    scratch.write("keep.rvf", "mine");
    scratch.write("good.rvf", writeProjectText(everyKind()));
    scratch.write("test3.prg", "hpBox(1, 2, 3, 4, 1, 'I')\n");
    scratch.write("far.prg", "hpBox(1, 2, 3, 4, 1, 'I')\nhpBox(1, 1" + std::string(39, '0') +
                                 ", 3, 4, 1, 'I')\n");
    std::string many;
    for (int i = 0; i < 260000; ++i)
        many += "hpBox(1,2,3,4,1,'I')\n"; // 5.5 MB, whose project passes 64 MB
    scratch.write("many.prg", many);
    const struct {
        const char* what;
        int (*command)(int, char**, std::FILE*, std::FILE*);
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {"make-prg of a damaged project",
         makePrgCommand,
         {"make-prg", "bad.rvf", "o.prg"},
         2,
         "bad.rvf:1:51: syntax error"},
        {"make-prg of no project",
         makePrgCommand,
         {"make-prg", "none.rvf", "o.prg"},
         1,
         "none.rvf: no such project file\n"},
        {"make-prg without OUT", makePrgCommand, {"make-prg", "bad.rvf"}, 2, "Usage:"},
        {"print to another kind of file",
         printProjectCommand,
         {"print", "good.rvf", "o.jpg"},
         2,
         "o.jpg: OUT must end in .pdf or .png\n"},
        {"print of a damaged project",
         printProjectCommand,
         {"print", "bad.rvf", "o.pdf"},
         2,
         "bad.rvf:1:51:"},
        {"import over a file",
         importCommand,
         {"import", "test3.prg", "keep.rvf"},
         2,
         "keep.rvf: exists already; not written over\n"},
        {"import of a project",
         importCommand,
         {"import", "bad.rvf", "new.rvf"},
         2,
         "bad.rvf:1:1: "},
        {"import of a number past a float",
         importCommand,
         {"import", "far.prg", "new.rvf"},
         2,
         "far.prg:2: a number past what a project holds; nothing written\n"},
        {"import of a project past the reader's size",
         importCommand,
         {"import", "many.prg", "new.rvf"},
         2,
         "many.prg: its project would be larger than 64 MB; nothing written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRun r = run(c.command, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.find(c.err), 0u) << r.err;
    }
    EXPECT_EQ(bytesOf("bad.rvf"), damaged);
    EXPECT_EQ(bytesOf("keep.rvf"), "mine");
    for (const char* none : {"o.prg", "o.pdf", "o.jpg", "new.rvf"})
        EXPECT_FALSE(fs::exists(none)) << none;
}

} // namespace

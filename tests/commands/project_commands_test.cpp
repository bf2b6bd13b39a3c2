// The project commands without a window: make-prg writes what File > Make
// PRG File writes in the designer on the same project, print gives the page
// print gives for that test3.prg, import reads a test3.prg back into a new
// project and never writes over one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/form_history.h"
#include "commands/project_commands.h"
#include "print/print_command.h"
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

// Returns all that was written and closes the stream, which must not be used afterwards.
std::string drained(std::FILE* f) {
    std::string s;
    std::rewind(f);
    for (int c = 0; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

// Calls a command the way main would. The program name goes in front, so args[0] as the tests give
// it, such as "make-prg", becomes argv[1]. Output and errors go to separate temporary files and
// come back as strings.
CommandRun run(int (*command)(int, char**, std::FILE*, std::FILE*), std::vector<std::string> args) {
    args.insert(args.begin(), "rovavororo");
    // These pointers point into the strings of args, so args must not change from here until the
    // command has returned.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // argv ends in a null pointer, as main's does; argc, taken from args, does not count it.
    argv.push_back(nullptr);
    std::FILE* o = std::tmpfile();
    std::FILE* e = std::tmpfile();
    CommandRun r;
    r.status = command(static_cast<int>(args.size()), argv.data(), o, e);
    r.out = drained(o);
    r.err = drained(e);
    return r;
}

// A file that cannot be opened reads as empty, so tests that compare two files first check a
// status or that one is not empty.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program without its creation-time line, the one line that may differ.
std::string withoutCreationTime(std::string program) {
    const std::string key = "* Date Started ........: ";
    const std::size_t at = program.find(key);
    // Erases from the key up to the line feed but leaves the line feed, so the line count stays
    // the same. A program without the key comes back unchanged.
    if (at != std::string::npos) program.erase(at, program.find('\n', at) - at);
    return program;
}

// The character and point sizes are set to values unlike the printer's default font, 10 characters
// an inch and 12 points, which the printed page uses whatever is set here.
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
    // Tests below count on this list: the circle is at index 1, and there are three boxes and
    // lines, one text and one circle. Coordinates have at most two decimals, as many as the
    // program's numbers carry, so that import can give them back.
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
    // Written under a relative name and opened again by the same name: the tests run with the
    // scratch directory as their working directory.
    scratch.write("form.rvf", writeProjectText(everyKind()));
    ProjectStart start = startProject("form.rvf");
    ASSERT_TRUE(start.project) << start.refusal;
    nextSession().project = std::move(start.project);
    // The menu choice and the keys are given ahead of time; runProgram then works through them and
    // returns.
    menuscript::choose("file.makePrg");
    headless::key(keyEnter);
    headless::key(keyEscape);
    ASSERT_EQ(runProgram(), 0);
    // The session gives up its project before the command opens the same file.
    session().project.reset();
    // The designer's program has the fixed name test3.prg, while the command below writes to a
    // name of its own, so neither replaces the other.
    const std::string designed = bytesOf("test3.prg");
    ASSERT_FALSE(designed.empty());
    const CommandRun made = run(makePrgCommand, {"make-prg", "form.rvf", "out.prg"});
    EXPECT_EQ(made.status, 0) << made.err;
    // The two programs are made at different moments, so their creation times may differ;
    // everything else must match to the byte.
    EXPECT_EQ(withoutCreationTime(bytesOf("out.prg")), withoutCreationTime(designed));
}

TEST_F(ProjectCommands, PrintOnAProjectGivesThePageItsProgramPrints) {
    scratch.write("form.rvf", writeProjectText(everyKind()));
    // The program that the page is compared with is made from the same project first.
    ASSERT_EQ(run(makePrgCommand, {"make-prg", "form.rvf", "test3.prg"}).status, 0);
    EXPECT_TRUE(looksLikeProject("form.rvf"));
    EXPECT_FALSE(looksLikeProject("test3.prg"));
    // A FIFO with no writer is never waited on: print takes it for a
    // program (and refuses it), a project's reader refuses it.
    ASSERT_EQ(mkfifo("fifo.rvf", 0600), 0);
    EXPECT_FALSE(looksLikeProject("fifo.rvf"));
    // The FIFO is reported as existing but not readable, so it is told apart from a missing
    // project file.
    const ProjectFile fifo = readProjectFile("fifo.rvf");
    EXPECT_TRUE(fifo.exists);
    EXPECT_EQ(describeFailure("fifo.rvf", fifo.read.failure), "fifo.rvf: not a regular file");
    const CommandRun project = run(printProjectCommand, {"print", "form.rvf", "project.png"});
    EXPECT_EQ(project.status, 0) << project.err;
    const printtest::PrintRun program = printtest::runPrint("test3.prg", "program.png");
    EXPECT_EQ(program.status, 0) << program.err;
    // Equal PNG bytes mean that both ways draw the same page; only the wording of the summaries
    // below differs.
    EXPECT_EQ(bytesOf("project.png"), bytesOf("program.png"));
    // The summary names the project, not the program made for the run.
    EXPECT_EQ(program.out,
              "3 boxes and lines, 1 text; 1 circle is not printed (test3.prg holds only its "
              "comment)\nTexts print in the printer's default font (10 characters an inch, 12 "
              "points), whatever their size on the screen.\n");
    EXPECT_EQ(project.out, "3 boxes and lines, 1 text; 1 circle is not printed (the program of "
                           "form.rvf holds only its comment)\nTexts print in the printer's "
                           "default font (10 characters an inch, 12 points), whatever their size "
                           "on the screen.\n");
}

TEST_F(ProjectCommands, ImportReadsAProgramBackIntoANewProject) {
    scratch.write("form.rvf", writeProjectText(everyKind()));
    ASSERT_EQ(run(makePrgCommand, {"make-prg", "form.rvf", "test3.prg"}).status, 0);
    const CommandRun imported = run(importCommand, {"import", "test3.prg", "back.rvf"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "back.rvf: 4 objects; 1 circle could not be recovered (test3.prg "
                            "holds only its comment)\n");
    const ProjectFile back = readProjectFile("back.rvf");
    // Stops the test before the form is dereferenced when back.rvf could not be read.
    ASSERT_TRUE(back.read.form);
    const Form& form = *back.read.form;
    EXPECT_EQ(form.orientation, Orientation::landscape);
    ASSERT_EQ(form.objects.size(), 4u);
    const Form original = everyKind();
    const int kept[] = {0, 2, 3, 4}; // the circle is only a comment
    for (int i = 0; i < 4; ++i) {
        // Skips the circle: object 1 of the imported form is compared with object 2 of the
        // original, and so on.
        const FormObject& want = original.objects[kept[i]];
        const FormObject& got = form.objects[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_FLOAT_EQ(got.left, want.left);
        EXPECT_FLOAT_EQ(got.top, want.top);
        // A text's call in the program holds only its top, its left and the text itself, so its
        // right and bottom edges and its line style cannot come back and are not compared.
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
    // The first program still has the circle's comment, which the imported form cannot write
    // again. If the comment were not there, find would give npos and erase would throw, so the
    // test would fail instead of passing by chance.
    first.erase(first.find(circle), circle.size());
    EXPECT_EQ(withoutCreationTime(bytesOf("again.prg")), first);
    // One object is one, not "1 objects".
    scratch.write("one.prg", "hpBox(1.00, 1.00, 2.00, 2.00, 1, 'I')\n");
    // Import also takes a single call with a plain line feed and none of the program's frame
    // around it.
    EXPECT_EQ(run(importCommand, {"import", "one.prg", "one.rvf"}).out, "one.rvf: 1 object\n");
}

TEST_F(ProjectCommands, TheCommandsRefuseWhatTheyCannotDo) {
    // The error is expected at column 51: "x" fills columns 48 to 50, and the closing brace stands
    // where a colon must follow the key. Changing this text moves the column in the cases below.
    const std::string damaged = "{\"format\": \"rovavororo-project\", \"version\": 1, \"x\"}";
    scratch.write("bad.rvf", damaged);
    scratch.write("keep.rvf", "mine");
    scratch.write("good.rvf", writeProjectText(everyKind()));
    // A program import can read, so that the refusal in its case comes from keep.rvf being there
    // already.
    scratch.write("test3.prg", "hpBox(1, 2, 3, 4, 1, 'I')\n");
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
         2,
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRun r = run(c.command, c.args);
        EXPECT_EQ(r.status, c.status);
        // Only the beginning of the message is compared, so a case may give just the file and
        // position and leave out the reader's wording.
        EXPECT_EQ(r.err.find(c.err), 0u) << r.err;
    }
    // A refusal must leave the input and the existing target as they were, and create none of the
    // outputs named in the cases.
    EXPECT_EQ(bytesOf("bad.rvf"), damaged);
    EXPECT_EQ(bytesOf("keep.rvf"), "mine");
    for (const char* none : {"o.prg", "o.pdf", "o.jpg", "new.rvf"})
        EXPECT_FALSE(fs::exists(none)) << none;
}

// print as the program's entry gives it: a project to printProjectCommand,
// anything else to the print command itself.
int printEntry(int argc, char** argv, std::FILE* out, std::FILE* err) {
    // argc is tested first because argv[2] is an argument only from three on; with fewer,
    // printCommand deals with the call.
    return argc >= 3 && looksLikeProject(argv[2]) ? printProjectCommand(argc, argv, out, err)
                                                  : printCommand(argc, argv, out, err);
}

TEST_F(ProjectCommands, NeitherMakePrgNorPrintWritesOverTheProjectOrAnother) {
    const std::string project = writeProjectText(everyKind());
    scratch.write("form.rvf", project);
    scratch.write("form.pdf", project); // a project that could be given as OUT.pdf
    scratch.write("other.rvf", project);
    // A byte order mark and blanks ahead of the brace must not hide that the target is a project.
    scratch.write("padded.prg", "\xEF\xBB\xBF \r\n\t" + project);
    // The symbolic link, the hard link and "./form.rvf" are other names for the same file, so
    // comparing the names as text would not find them out.
    fs::create_symlink("form.rvf", "link.prg");
    fs::create_hard_link("form.rvf", "hard.prg");
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"make-prg", "form.rvf", "form.rvf"},
         "form.rvf: is form.rvf itself; the program would replace the project\n"},
        {{"make-prg", "form.rvf", "./form.rvf"},
         "./form.rvf: is form.rvf itself; the program would replace the project\n"},
        {{"make-prg", "form.rvf", "link.prg"},
         "link.prg: is form.rvf itself; the program would replace the project\n"},
        {{"make-prg", "form.rvf", "hard.prg"},
         "hard.prg: is form.rvf itself; the program would replace the project\n"},
        {{"make-prg", "form.rvf", "other.rvf"}, "other.rvf: is a project; not written over\n"},
        {{"make-prg", "form.rvf", "padded.prg"}, "padded.prg: is a project; not written over\n"},
        {{"print", "form.pdf", "form.pdf"},
         "form.pdf: is form.pdf itself; the page would replace the project\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[2]);
        // Print goes through printEntry, so form.pdf is taken for a project by its content
        // although its name ends in .pdf.
        const CommandRun r = run(c.args[0] == "print" ? printEntry : makePrgCommand, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Reading form.rvf also covers link.prg and hard.prg, whose content is the same file's.
    for (const char* name : {"form.rvf", "form.pdf", "other.rvf"})
        EXPECT_EQ(bytesOf(name), project) << name;
    EXPECT_EQ(bytesOf("padded.prg"), "\xEF\xBB\xBF \r\n\t" + project);
    // The link must still be a link, not have been replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink("link.prg"));
    // A program is replaced as before.
    scratch.write("test3.prg", "hpReset()\n");
    EXPECT_EQ(run(makePrgCommand, {"make-prg", "form.rvf", "test3.prg"}).status, 0);
    // Status 0 alone would not show that the old program was really replaced.
    EXPECT_NE(bytesOf("test3.prg"), "hpReset()\n");
}

TEST_F(ProjectCommands, TheCommandsAgreeOnInputTheyCannotRead) {
    scratch.write("locked.rvf", writeProjectText(everyKind()));
    scratch.write("locked.prg", "hpBox(1, 2, 3, 4, 1, 'I')\n");
    // Mode 0 is set only after the content is written, as the file could not be opened for writing
    // afterwards by an ordinary user.
    ASSERT_EQ(chmod("locked.rvf", 0), 0);
    ASSERT_EQ(chmod("locked.prg", 0), 0);
    ASSERT_EQ(mkfifo("fifo.rvf", 0600), 0);
    fs::create_directory("dir.rvf");
    // Root reads a file of mode 000: the commands then run as nobody, in a
    // directory nobody may look into but not write.
    const bool root = geteuid() == 0;
    // Others may enter and list the directory, so nobody reaches the inputs by name, but only the
    // owner can create files in it.
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    using Command = int (*)(int, char**, std::FILE*, std::FILE*);
    const struct {
        const char* name;
        Command command;
        const char* out;
    } commands[] = {
        {"print", printEntry, "o.pdf"},
        {"make-prg", makePrgCommand, "o.prg"},
        {"import", importCommand, "o.rvf"},
    };
    // Each command meets each input, even of the kind it does not take, such as import with a
    // project: failing to read comes before any question of what the file holds.
    for (const auto& c : commands)
        for (const std::string input :
             {"none.rvf", "fifo.rvf", "dir.rvf", "locked.rvf", "locked.prg"}) {
            SCOPED_TRACE(std::string(c.name) + " " + input);
            std::vector<std::string> args = {"rovavororo", c.name, input, c.out};
            // A child process is used because giving up root cannot be undone and would spoil the
            // tests that follow.
            const ChildResult r = runInChild([&] {
                // The group goes first, since after setuid the process may no longer change it.
                // Exit status 100 keeps a failure here apart from the 2 that the commands must
                // give.
                if (root && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(100);
                std::vector<char*> argv;
                for (std::string& a : args)
                    argv.push_back(a.data());
                argv.push_back(nullptr);
                // The count 4 is the program name, the command, the input and the output; the null
                // pointer is not counted. _Exit ends the child at once, so it never returns into
                // the test run it was copied from.
                std::_Exit(c.command(4, argv.data(), stdout, stderr));
            });
            EXPECT_EQ(r.status, 2) << r.err;
            // rfind from position 0 can only match at the start: the message must begin with the
            // input's name.
            EXPECT_EQ(r.err.rfind(input + ": ", 0), 0u) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(fs::exists(c.out));
        }
}

TEST_F(ProjectCommands, AByteOrderMarkIsTakenAlikeByMakePrgAndPrint) {
    const std::string plain = writeProjectText(everyKind());
    scratch.write("form.rvf", plain);
    // The same project with the three bytes of the UTF-8 mark in front; program and page must come
    // out as for the plain one.
    scratch.write("bom.rvf", "\xEF\xBB\xBF" + plain);
    const CommandRun made = run(makePrgCommand, {"make-prg", "bom.rvf", "bom.prg"});
    EXPECT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(run(makePrgCommand, {"make-prg", "form.rvf", "form.prg"}).status, 0);
    EXPECT_EQ(withoutCreationTime(bytesOf("bom.prg")), withoutCreationTime(bytesOf("form.prg")));
    const CommandRun printed = run(printEntry, {"print", "bom.rvf", "bom.png"});
    EXPECT_EQ(printed.status, 0) << printed.err;
    ASSERT_EQ(run(printEntry, {"print", "form.rvf", "form.png"}).status, 0);
    EXPECT_EQ(bytesOf("bom.png"), bytesOf("form.png"));
    EXPECT_NE(printed.out.find("(the program of bom.rvf holds only its comment)"),
              std::string::npos)
        << printed.out;
    // A program with one is refused alike by print and import.
    scratch.write("bom.prg", "\xEF\xBB\xBF" + bytesOf("form.prg"));
    const CommandRun print = run(printEntry, {"print", "bom.prg", "o.png"});
    const CommandRun import = run(importCommand, {"import", "bom.prg", "o.rvf"});
    EXPECT_EQ(print.status, 2);
    EXPECT_EQ(import.status, 2);
    // The whole message must be the same from both commands, and the next check places it at the
    // very first byte.
    EXPECT_EQ(print.err, import.err);
    EXPECT_EQ(print.err.rfind("bom.prg:1:1: ", 0), 0u) << print.err;
}

TEST_F(ProjectCommands, AProjectIsToldByItsFirstByteThatIsNoBlank) {
    // Long enough that the brace comes only in a later read, so the check must carry on over the
    // blanks from one block to the next.
    const std::string blanks(70000, ' '); // past one block of the check's reads
    const std::string mark = "\xEF\xBB\xBF";
    // The mark counts only when complete and at the very start: cut to one or two bytes, or after
    // a blank, it is an ordinary byte that is neither blank nor brace, and the file is no project.
    // The content need not be valid beyond the brace, as "{}" and even "{" pass.
    const struct {
        const char* what;
        std::string bytes;
        bool project;
    } cases[] = {
        {"a brace", "{}", true},
        {"blanks first", " \t\r\n{", true},
        {"blanks over more than a block", blanks + "{", true},
        {"a byte order mark", mark + "{", true},
        {"a mark and blanks over a block", mark + blanks + "{", true},
        {"a mark cut short", "\xEF\xBB{", false},
        {"a mark's first byte", "\xEF{", false},
        {"a mark after a blank", " " + mark + "{", false},
        {"a program", "hpBox(1, 2, 3, 4, 1, 'I')\n", false},
        {"blanks only", blanks, false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the one name, so the answer can only depend on the bytes.
        scratch.write("f", c.bytes);
        EXPECT_EQ(looksLikeProject("f"), c.project);
    }
    fs::create_directory("dir");
    // A directory or a missing file is simply no project; the check gives false and leaves the
    // error to the command that opens it.
    EXPECT_FALSE(looksLikeProject("dir"));
    EXPECT_FALSE(looksLikeProject("none"));
}

TEST_F(ProjectCommands, PrintOnAProjectNamesItAndTheObjectOfEachWarning) {
    Form form;
    form.objects.push_back(object(ObjectKind::box, {1, 1, 2, 2}, LineStyle::thin));
    form.objects.push_back(object(ObjectKind::circle, {3, 3, 4, 4}, LineStyle::thin));
    // Object 3 in the warnings: they number the project's list from 1 and count the circle,
    // although it does not print.
    form.objects.push_back(object(ObjectKind::box, {20, 20, 21, 21}, LineStyle::thin));
    // The object's own right edge, 8, plays no part. Its 19 characters at 10 an inch take 1.9
    // inches, from 7 to 8.9, past the 8.5 inches of an upright letter page.
    form.objects.push_back(
        object(ObjectKind::text, {7, 5, 8, 5.3f}, LineStyle::thin, "a text that runs on"));
    form.objects.push_back(object(ObjectKind::box, {1, 6, 2, 7}, LineStyle::none));
    scratch.write("form.rvf", writeProjectText(form));
    const CommandRun r = run(printEntry, {"print", "form.rvf", "o.png"});
    // Warnings go to the error stream but do not make the command fail.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "form.rvf: object 3: warning: the box lies wholly off the page\n"
                     "form.rvf: object 4: warning: the text runs past the page's edge\n"
                     "form.rvf: object 5: warning: the box has line style 0: no outline prints\n");
    // The count of three takes in the box off the page and the one without an outline: it tells
    // what the program holds, not what can be seen.
    EXPECT_EQ(r.out, "3 boxes and lines, 1 text; 1 circle is not printed (the program of "
                     "form.rvf holds only its comment)\n" +
                         printtest::printFontNote);
}

} // namespace

// File > Make PRG File as the user meets it: the real program on the headless
// backend writes test3.prg into a scratch directory and reports in a message
// box; when the file cannot be created or written the box says so and the
// form is still there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "codegen/clipper_writer.h"
#include "dialogs/dialog_box.h"
#include "editor/form_objects.h"
#include "tests/support/scenario.h"

namespace fs = std::filesystem;

namespace {

void testClock(std::tm* t) {
    *t = std::tm{};
    t->tm_year = 2026 - 1900;
    t->tm_mon = 11;
    t->tm_mday = 7;
    t->tm_hour = 9;
    t->tm_min = 5;
    t->tm_wday = 1;
}

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string committed(const char* name) {
    return fileBytes(fs::path(__FILE__).parent_path() / name);
}

// The test form of the committed programs: a box, a circle, two lines and a
// text, linked by hand and taken off the list again before the program resets.
struct TestForm {
    FormObject objects[5];
    char text[32] = "Invoice No. 1";
    TestForm() {
        auto set = [](FormObject& o, int16 kind, float l, float t, float r, float b, int16 s) {
            o.kind = kind;
            o.left = l;
            o.top = t;
            o.right = r;
            o.bottom = b;
            o.lineStyle = s;
        };
        set(objects[0], kindBox, 1, 2, 4.5f, 3.25f, 5);
        set(objects[1], kindCircle, 5, 5, 6, 6, 1);
        set(objects[2], kindLine, 0.75f, 10, 7.5f, 10, 1);
        set(objects[3], kindLine, 4.25f, 0.5f, 4.25f, 9.3f, 3);
        set(objects[4], kindTextObject, 2, 1.5f, 3, 1.75f, 1);
        objects[4].text = text;
    }
    void link() {
        for (int i = 0; i < 5; ++i) {
            objects[i].prev = i ? &objects[i - 1] : nullptr;
            objects[i].next = i < 4 ? &objects[i + 1] : nullptr;
        }
        objectHead = &objects[0];
        objectTail = &objects[4];
    }
    static void unlink() { objectHead = objectTail = nullptr; }
};

class ClipperProgramScenario : public Scenario {
  protected:
    void SetUp() override {
        Scenario::SetUp();
        home_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("rovavororo-prg-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        creationTimeSource = testClock;
    }
    void TearDown() override {
        creationTimeSource = readLocalTime;
        fs::current_path(home_);
        std::error_code ignored;
        fs::permissions(dir_ / "test3.prg", fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    // Runs the program: step opens a box; the box is captured while it is open
    // and answered with Enter. Returns the box as it looked.
    ScreenShot boxShownBy(const std::function<void()>& step) {
        headless::reset();
        ScreenShot shown;
        headless::call(step);
        headless::call([&] { shown = captureScreen(); });
        headless::key(13);
        EXPECT_EQ(runProgram(), 0);
        return shown;
    }
    static bool sameBox(const ScreenShot& a, const ScreenShot& b) {
        for (int y = 154; y <= 332; ++y)
            for (int x = 172; x <= 473; ++x)
                if (a.at(x, y) != b.at(x, y)) return false;
        return true;
    }
    ScreenShot messageBox(const char* prompt, const char* second) {
        return boxShownBy([=] {
            char buffer[80];
            std::snprintf(buffer, sizeof buffer, "%s", second ? second : "");
            runDialog(kindMessage, prompt, second ? buffer : nullptr);
        });
    }

    fs::path home_, dir_;
};

} // namespace

TEST_F(ClipperProgramScenario, WritesTheFormAndSaysSo) {
    struct Case {
        int16 orientation;
        const char* expected;
    } cases[] = {{2, "form_portrait.prg"}, {1, "form_landscape.prg"}};
    const ScreenShot expectedBox = messageBox("TEST3.PRG written (DEMO).", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TestForm form;
        if (c.orientation == 1) {
            std::snprintf(form.text, sizeof form.text, "Landscape \\ 1");
            form.objects[4].left = 10;
            form.objects[4].top = 0.25f;
        }
        FormObject* headAfter = nullptr;
        int16 orientationAfter = -1;
        ScreenShot shown = boxShownBy([&] {
            form.link();
            orientation = c.orientation;
            writeClipperProgram();
            headAfter = objectHead;
            orientationAfter = orientation;
            TestForm::unlink();
        });
        EXPECT_EQ(fileBytes("test3.prg"), committed(c.expected));
        EXPECT_TRUE(sameBox(shown, expectedBox));
        EXPECT_EQ(headAfter, &form.objects[0]) << "the form is left as it was";
        EXPECT_EQ(orientationAfter, c.orientation);
    }
}

TEST_F(ClipperProgramScenario, ASecondRunReplacesTheWholeFile) {
    TestForm form;
    FormObject extra[3];
    for (FormObject& o : extra)
        o.kind = kindCircle;
    boxShownBy([&] {
        form.link();
        form.objects[4].next = &extra[0];
        extra[0].next = &extra[1];
        extra[1].next = &extra[2];
        writeClipperProgram();
        TestForm::unlink();
    });
    const std::uintmax_t longer = fs::file_size("test3.prg");
    boxShownBy([&] {
        form.link();
        orientation = 2;
        writeClipperProgram();
        TestForm::unlink();
    });
    EXPECT_LT(fs::file_size("test3.prg"), longer);
    EXPECT_EQ(fileBytes("test3.prg"), committed("form_portrait.prg"));
}

TEST_F(ClipperProgramScenario, AFileThatCannotBeWrittenIsReportedAndTheFormStays) {
    struct Case {
        const char* what;
        std::function<bool()> prepare; // false: not possible here
        const char* message;
    } cases[] = {
        {"a directory in the way", [] { return fs::create_directory("test3.prg"); },
         "Can't create file:"},
        {"a read-only file",
         [] {
             if (::geteuid() == 0) return false; // root writes read-only files all the same
             std::ofstream("test3.prg") << "old";
             fs::permissions("test3.prg", fs::perms::owner_read);
             return true;
         },
         "Can't create file:"},
        {"a full device",
         [] {
             if (!fs::exists("/dev/full")) return false;
             fs::create_symlink("/dev/full", "test3.prg");
             return true;
         },
         "Can't write file:"},
    };
    // The comparison of boxes tells the two messages apart.
    EXPECT_FALSE(sameBox(messageBox("Can't create file:", "test3.prg"),
                         messageBox("Can't write file:", "test3.prg")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::permissions("test3.prg", fs::perms::owner_all, ignored);
        fs::remove_all("test3.prg", ignored);
        if (!c.prepare()) {
            std::printf("skipped here: %s\n", c.what);
            continue;
        }
        const ScreenShot expectedBox = messageBox(c.message, "test3.prg");
        TestForm form;
        FormObject* headAfter = nullptr;
        ScreenShot shown = boxShownBy([&] {
            form.link();
            writeClipperProgram();
            headAfter = objectHead;
            TestForm::unlink();
        });
        EXPECT_TRUE(sameBox(shown, expectedBox));
        EXPECT_EQ(headAfter, &form.objects[0]);
    }
}

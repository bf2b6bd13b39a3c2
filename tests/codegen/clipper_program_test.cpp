// Writing the program file: the bytes of test3.prg for a form, a second run
// replacing the whole file, and the result when the file cannot be created or
// written. The writer only reports; the box the user sees is the File
// command's (tests/menus/file_commands_test.cpp).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "codegen/clipper_writer.h"
#include "editor/form_objects.h"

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
// text, linked by hand.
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
        for (int i = 0; i < 5; ++i) {
            objects[i].prev = i ? &objects[i - 1] : nullptr;
            objects[i].next = i < 4 ? &objects[i + 1] : nullptr;
        }
    }
    const FormObject* head() const { return &objects[0]; }
};

class ClipperProgram : public ::testing::Test {
  protected:
    void SetUp() override {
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

    fs::path home_, dir_;
};

} // namespace

TEST_F(ClipperProgram, WritesTheFormInEachOrientation) {
    struct Case {
        int16 orientation;
        const char* expected;
    } cases[] = {{2, "form_portrait.prg"}, {1, "form_landscape.prg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TestForm form;
        if (c.orientation == 1) {
            std::snprintf(form.text, sizeof form.text, "Landscape \\ 1");
            form.objects[4].left = 10;
            form.objects[4].top = 0.25f;
        }
        EXPECT_EQ(writeClipperProgram(form.head(), c.orientation, programFileName),
                  ProgramWrite::written);
        EXPECT_EQ(fileBytes(programFileName), committed(c.expected));
    }
}

TEST_F(ClipperProgram, ASecondRunReplacesTheWholeFile) {
    TestForm form;
    FormObject extra[3];
    for (FormObject& o : extra)
        o.kind = kindCircle;
    form.objects[4].next = &extra[0];
    extra[0].next = &extra[1];
    extra[1].next = &extra[2];
    ASSERT_EQ(writeClipperProgram(form.head(), 2, programFileName), ProgramWrite::written);
    const std::uintmax_t longer = fs::file_size(programFileName);
    form.objects[4].next = nullptr;
    ASSERT_EQ(writeClipperProgram(form.head(), 2, programFileName), ProgramWrite::written);
    EXPECT_LT(fs::file_size(programFileName), longer);
    EXPECT_EQ(fileBytes(programFileName), committed("form_portrait.prg"));
}

TEST_F(ClipperProgram, SaysWhyTheFileCouldNotBeWritten) {
    struct Case {
        const char* what;
        const char* fileName;
        bool (*prepare)();
        ProgramWrite expected;
    } cases[] = {
        {"a directory in the way", "test3.prg", [] { return fs::create_directory("test3.prg"); },
         ProgramWrite::cannotCreate},
        {"a missing directory", "missing/test3.prg", [] { return true; },
         ProgramWrite::cannotCreate},
        {"a full device", "test3.prg",
         [] {
             fs::create_symlink("/dev/full", "test3.prg");
             return fs::exists("/dev/full");
         },
         ProgramWrite::cannotWrite},
    };
    TestForm form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all("test3.prg", ignored);
        ASSERT_TRUE(c.prepare());
        EXPECT_EQ(writeClipperProgram(form.head(), 2, c.fileName), c.expected);
    }
}

TEST_F(ClipperProgram, AReadOnlyFileCannotBeCreated) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files all the same";
    std::ofstream(programFileName) << "old";
    fs::permissions(programFileName, fs::perms::owner_read);
    TestForm form;
    EXPECT_EQ(writeClipperProgram(form.head(), 2, programFileName), ProgramWrite::cannotCreate);
    EXPECT_EQ(fileBytes(programFileName), "old");
}

// The scenario harness over the headless backend; see scenario.h.
#include "tests/support/scenario.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "shell/main_loop.h"
#include "shell/pass_check.h"
#include "shell/startup.h"

namespace {

// Fixed at start-up, so tests that change directory still write to one place.
const std::filesystem::path startDirectory = std::filesystem::current_path();

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint8>& rgb) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The main loop's drawing-state check fails the test that runs it.
void failTheTest(const char* message) {
    ADD_FAILURE() << message;
}

} // namespace

int runProgram() {
    resetProgramState();
    setPassReporter(failTheTest);
    const int status = programMain();
    setPassReporter(nullptr);
    return status;
}

void bootProgram() {
    resetProgramState();
    startUp();
    completeStartUp();
    eventMask = 0x83; // as the entry sets it before its loop
}

uint8 pixelAt(int x, int y) {
    const KitBitmap* b = kitScreenBitmap();
    if (b->pixels == nullptr || x < 0 || y < 0 || x >= b->width || y >= b->height) return 0;
    return b->pixels[static_cast<size_t>(y) * b->width + x];
}

ScreenShot captureScreen() {
    ScreenShot s;
    s.width = kitScreenWidth;
    s.height = kitScreenHeight;
    s.pixels.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.pixels[static_cast<size_t>(y) * s.width + x] = pixelAt(x, y);
    return s;
}

std::string artefactPath(const std::string& name) {
    const std::filesystem::path dir = startDirectory / "test-artefacts";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return (dir / name).string();
}

bool writeIndexedPng(const std::string& path, const ScreenShot& shot) {
    const uint16(*palette)[3] = kitPaletteRegisters();
    std::vector<uint8> rgb(static_cast<size_t>(shot.width) * shot.height * 3);
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const uint8 c = shot.pixels[i] & 15;
        for (int k = 0; k < 3; ++k)
            rgb[i * 3 + k] = static_cast<uint8>(palette[c][k] >> 8);
    }
    return writeRgbPng(path, shot.width, shot.height, rgb);
}

std::string savePng(const std::string& name) {
    const std::string path = artefactPath(name + ".png");
    writeIndexedPng(path, captureScreen());
    return path;
}

::testing::AssertionResult screenMatches(const std::string& name, const ScreenShot& expected) {
    return screenMatches(name, expected, Rect{0, 0, kitScreenWidth - 1, kitScreenHeight - 1});
}

::testing::AssertionResult screenMatches(const std::string& name, const ScreenShot& expected,
                                         const Rect& area) {
    const ScreenShot actual = captureScreen();
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "expected screen has the wrong size";
    int differing = 0;
    int firstX = -1, firstY = -1;
    std::vector<uint8> diff(static_cast<size_t>(actual.width) * actual.height * 3, 0);
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (actual.at(x, y) == expected.at(x, y)) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
            const size_t i = (static_cast<size_t>(y) * actual.width + x) * 3;
            diff[i] = diff[i + 1] = diff[i + 2] = 255;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    writeIndexedPng(artefactPath(name + "-actual.png"), actual);
    writeIndexedPng(artefactPath(name + "-expected.png"), expected);
    writeRgbPng(artefactPath(name + "-difference.png"), actual.width, actual.height, diff);
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY
           << "): colour " << int{actual.at(firstX, firstY)} << " instead of "
           << int{expected.at(firstX, firstY)} << "; see " << artefactPath(name + "-*.png");
}

const std::string& printedOut() {
    return headless::printedOut();
}
const std::string& printedErr() {
    return headless::printedErr();
}
int bellsRung() {
    return headless::bells();
}
int tonesPlayed() {
    return headless::tonesPlayed();
}

void echoPrintedOutAtExit() {
    std::atexit([] { std::fputs(headless::printedOut().c_str(), stderr); });
}

void Scenario::SetUp() {
    headless::reset();
}

// Draws the program's icon at build time: the four drawing tools of the tool
// box (box, circle, line, text) as the program itself draws them on the
// headless screen, two by two, each cell doubled.
//   usage: make_icon DATA-DIR OUT.png
#include <cstdio>
#include <vector>

#include "kit/backend_headless.h"
#include "kit/data_files.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "services/screen_look.h"
#include "shell/main_loop.h"
#include "shell/session.h"
#include "shell/startup.h"

namespace {

constexpr int cell = 48; // of each 50 x 49 tool cell, the middle 48 x 48
constexpr int zoom = 2;
constexpr int side = 2 * cell * zoom; // 192, a size of the hicolor theme

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: make_icon DATA-DIR OUT.png\n");
        return 2;
    }
    headless::resetBackend();
    kitSetDataDirectories({argv[1]}); // the title picture's palette colours the screen
    Session session;
    startUp(session);
    completeStartUp(session);

    const KitBitmap* screen = kitScreenBitmap();
    std::vector<uint8> icon(static_cast<size_t>(side) * side);
    for (int tool = 0; tool < 4; ++tool) {
        const Rect& r = screenLook.regions.toolRect[tool + 1];
        const int toX = (tool % 2) * cell * zoom, toY = (tool / 2) * cell * zoom;
        for (int y = 0; y < cell * zoom; ++y)
            for (int x = 0; x < cell * zoom; ++x)
                icon[static_cast<size_t>(toY + y) * side + toX + x] =
                    screen->pixels[static_cast<size_t>(r.top + y / zoom) * screen->width + r.left +
                                   1 + x / zoom];
    }
    // Through the registers as the program set them.
    return kitWriteIndexedPng(argv[2], side, side, icon.data()) == 0 ? 0 : 1;
}

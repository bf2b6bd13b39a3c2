// The SDL2 backend's cursor overlay: the kit's 16 x 16 pointer picture drawn
// over the converted screen, never into the kit's bitmap, and the rows it
// covers so that presenting sends them again when it moves.
#include <algorithm>
#include <vector>

#include "kit/backend_sdl_internal.h"

void sdlMarkCursorRows(const CursorImage* c, int y, std::vector<uint8>& dirtyRows) {
    if (c == nullptr) return;
    for (int row = std::max(0, y - c->hotY); row < std::min(sdlScreenH, y - c->hotY + 16); ++row)
        dirtyRows[static_cast<size_t>(row)] = 1;
}

void sdlDrawCursor(const BackendFrame& f, std::vector<uint32>& shown, uint32 black, uint32 white) {
    if (!f.cursorVisible || f.cursor == nullptr) return;
    const CursorImage& c = *f.cursor;
    for (int row = 0; row < 16; ++row) {
        const int y = f.cursorY - c.hotY + row;
        if (y < 0 || y >= sdlScreenH) continue;
        for (int col = 0; col < 16; ++col) {
            const int x = f.cursorX - c.hotX + col;
            const uint16 bit = static_cast<uint16>(0x8000u >> col);
            if (x < 0 || x >= sdlScreenW || (c.mask[row] & bit) == 0) continue;
            shown[static_cast<size_t>(y) * sdlScreenW + x] =
                (c.image[row] & bit) != 0 ? white : black;
        }
    }
}

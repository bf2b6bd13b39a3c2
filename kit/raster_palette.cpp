// The 16 colour registers (16-bit components; the VGA's start-up colours until
// written) and the highest colour index.
#include <array>

#include "kit/kit_internal.h"
#include "kit/raster_internal.h"

namespace {
using Palette = std::array<std::array<uint16, 3>, 16>;

// Multiplying by 0x101 repeats the byte in both halves, so 0xAA becomes 0xAAAA and 0xFF reaches
// the full 0xFFFF.
constexpr uint16 c(int v8) {
    return static_cast<uint16>(v8 * 0x101);
}
constexpr Palette vgaStart = {{
    {c(0x00), c(0x00), c(0x00)},
    {c(0x00), c(0x00), c(0xAA)},
    {c(0x00), c(0xAA), c(0x00)},
    {c(0x00), c(0xAA), c(0xAA)},
    {c(0xAA), c(0x00), c(0x00)},
    {c(0xAA), c(0x00), c(0xAA)},
    {c(0xAA), c(0x55), c(0x00)},
    {c(0xAA), c(0xAA), c(0xAA)},
    {c(0x55), c(0x55), c(0x55)},
    {c(0x55), c(0x55), c(0xFF)},
    {c(0x55), c(0xFF), c(0x55)},
    {c(0x55), c(0xFF), c(0xFF)},
    {c(0xFF), c(0x55), c(0x55)},
    {c(0xFF), c(0x55), c(0xFF)},
    {c(0xFF), c(0xFF), c(0x55)},
    {c(0xFF), c(0xFF), c(0xFF)},
}};

struct PaletteState {
    uint16 registers[16][3];
};

PaletteState startState() {
    PaletteState s{};
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            s.registers[i][k] = vgaStart[i][k];
    return s;
}
PaletteState palette = startState();
} // namespace

// Assigns in place, so pointers from kitPaletteRegisters stay valid; unlike kitWritePalette, it
// does not call rasterTouch.
void rasterResetPalette() {
    palette = startState();
}

int16 kitMaxColour() {
    return 15;
}

// rgb holds the triples of registers first..last; registers outside 0..15 are skipped.
void kitWritePalette(int16 plane, int16 first, int16 last, const uint16* rgb) {
    if (plane != 0 || !rgb) return;
    bool changed = false;
    for (int i = first; i <= last; ++i) {
        if (i < 0 || i > 15) continue;
        // Indexed from first, not from 0, so a skipped register still uses up its triple: with
        // first = -2, register 0 takes rgb[6..8].
        const uint16* t = rgb + static_cast<long>(i - first) * 3;
        for (int k = 0; k < 3; ++k)
            palette.registers[i][k] = t[k];
        changed = true;
    }
    // New colours alter the picture though no pixel is written, so the screen is marked through a
    // target that carries just the screen's pixels; its clip stays empty, so it is not fit for
    // drawing.
    if (changed) {
        RasterTarget screen;
        screen.pixels = kitScreenBitmap()->pixels;
        rasterTouch(screen);
    }
}

// Goes through kitWritePalette so that the screen is marked as changed too.
void kitLoadStandardPalette() {
    uint16 rgb[16 * 3];
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            rgb[i * 3 + k] = vgaStart[i][k];
    kitWritePalette(0, 0, 15, rgb);
}

void kitReadPalette(uint16 rgb[16][3]) {
    if (!rgb) return;
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            rgb[i][k] = palette.registers[i][k];
}

// Gives the live registers, not a copy as kitReadPalette does: later palette writes and resets
// show through the pointer.
const uint16 (*kitPaletteRegisters())[3] {
    return palette.registers;
}

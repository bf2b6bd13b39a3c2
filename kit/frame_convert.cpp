// Index to 32-bit pixel conversion for the window backend.
#include "kit/frame_convert.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FRAME_SHUFFLES 1
#endif

// Masking the index with 15 keeps the look-up inside the 16 registers. Components 0xFFFF, 0x8000
// and 0 give 0xFFFF8000, with the alpha byte fixed at 0xFF.
uint32 frameColour(const uint16 (*palette)[3], int index) {
    const uint16* rgb = palette[index & 15];
    return 0xFF000000u | (uint32{static_cast<uint8>(rgb[0] >> 8)} << 16) |
           (uint32{static_cast<uint8>(rgb[1] >> 8)} << 8) | static_cast<uint8>(rgb[2] >> 8);
}

void frameColourTable(const uint32 colours[16], FrameColours* table) {
    for (int i = 0; i < 16; ++i)
        table->single[i] = colours[i];
    // Stored and loaded by memcpy, so the left pixel comes first in memory on any host.
    for (int p = 0; p < 256; ++p) {
        // The low nibble is the left pixel: p = 0xA3 stores colour 3, then colour 10. convertPairs
        // must build its index the same way.
        const uint32 pair[2] = {colours[p & 15], colours[p >> 4]};
        std::memcpy(&table->pairs[p], pair, sizeof pair);
    }
    for (int i = 0; i < 16; ++i) {
        // Bytes are taken in host memory order, so on little-endian x86 the colour 0xFF112233 puts
        // 0x33 in plane 0 and 0xFF in plane 3.
        uint8 bytes[4];
        std::memcpy(bytes, &colours[i], 4);
        for (int k = 0; k < 4; ++k)
            table->planes[k][i] = bytes[k];
    }
}

namespace {

// Pixels from..width-1 of one row through the pair table.
void convertPairs(const uint8* in, uint32* to, int from, int width, const FrameColours& table) {
    int x = from;
    // Stopping at x + 1 < width keeps the 8-byte store inside the row. With from 0 and width 5,
    // pairs go out at 0 and 2, and pixel 4 is left for the single table.
    for (; x + 1 < width; x += 2) {
        const std::uint64_t two = table.pairs[(in[x] & 15) | (in[x + 1] & 15) << 4];
        std::memcpy(to + x, &two, sizeof two);
    }
    if (x < width) to[x] = table.single[in[x] & 15];
}

#ifdef FRAME_SHUFFLES
// Sixteen indices pick a byte from each plane; interleaving the four results
// gives the sixteen pixels in memory order.
__attribute__((target("ssse3"))) void convertShuffled(const uint8* in, uint32* to, int width,
                                                      const FrameColours& table) {
    const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.planes[0]));
    const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.planes[1]));
    const __m128i p2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.planes[2]));
    const __m128i p3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.planes[3]));
    const __m128i low = _mm_set1_epi8(15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        // The mask is needed because the shuffle yields zero for a selector with its top bit set:
        // 0x83 must pick entry 3.
        const __m128i v =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), low);
        const __m128i b0 = _mm_shuffle_epi8(p0, v), b1 = _mm_shuffle_epi8(p1, v);
        const __m128i b2 = _mm_shuffle_epi8(p2, v), b3 = _mm_shuffle_epi8(p3, v);
        // These hold bytes 0 and 1, or 2 and 3, of pixels 0-7 (lo) and 8-15 (hi). The 16-bit
        // interleave below joins the halves, four pixels to a store.
        const __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
        const __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
        auto* out = reinterpret_cast<__m128i*>(to + x);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(lo01, lo23));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(lo01, lo23));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(hi01, hi23));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(hi01, hi23));
    }
    // The remaining 0 to 15 pixels: for width 20, pixels 16 to 19.
    convertPairs(in, to, x, width, table);
}

// Asked at run time, since only convertShuffled is compiled for SSSE3 and a processor without it
// would fault there.
bool haveShuffles() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}
#endif

} // namespace

// Both pointers refer to row 0 of the whole picture, not to row y0. Nothing is written when y0 >=
// y1.
void frameConvertRows(const uint8* pixels, uint32* out, int width, int y0, int y1,
                      const FrameColours& table) {
    for (int y = y0; y < y1; ++y) {
        const uint8* in = pixels + static_cast<size_t>(y) * width;
        uint32* to = out + static_cast<size_t>(y) * width;
#ifdef FRAME_SHUFFLES
        if (haveShuffles()) {
            convertShuffled(in, to, width, table);
            continue;
        }
#endif
        convertPairs(in, to, 0, width, table);
    }
}

// The PCX reader behind the title picture: the header and its palettes, and
// decoding the run-length scan lines onto the screen one line at a time.
#include "shell/pcx_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kit/kit.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Only read, so a picture on a read-only medium or without write permission
// is shown like any other. Only a plain file is a picture: opening a FIFO or a
// device would wait for a writer before any window is up, so the open never
// waits and anything else counts as a picture that cannot be read.
File openPcx(const char* fileName) {
    if (fileName == nullptr) return File{};
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return File{};
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return File{};
    }
    File f{fdopen(fd, "rb")};
    if (!f) close(fd);
    return f;
}

uint16 word(const uint8* bytes) {
    return static_cast<uint16>(bytes[0] | (bytes[1] << 8));
}

void putWord(uint8* bytes, int32 value) {
    bytes[0] = static_cast<uint8>(value & 0xFF);
    bytes[1] = static_cast<uint8>((value >> 8) & 0xFF);
}

bool readHeader(std::FILE* f, uint8 header[128]) {
    return std::fread(header, 1, 128, f) == 128;
}

// The picture's size from its header: bytes of one plane of a scan line, all
// its planes together, and the picture's width and height in pixels.
struct PcxSize {
    int32 bytesPerPlane;
    int32 lineLength;
    int32 width;
    int32 lines;
};

PcxSize sizeOf(const uint8 header[128]) {
    PcxSize size;
    size.bytesPerPlane = word(header + 66);
    size.lineLength = int32{header[65]} * size.bytesPerPlane;
    size.width =
        int32{static_cast<int16>(word(header + 8))} - static_cast<int16>(word(header + 4)) + 1;
    size.lines =
        int32{static_cast<int16>(word(header + 10))} - static_cast<int16>(word(header + 6)) + 1;
    return size;
}

using Bytes = std::unique_ptr<uint8, decltype(&std::free)>;

// One scan line as a kit image: its 12-byte header, then the planes' bytes.
// Null when there is no memory for it.
Bytes lineImage(const PcxSize& size, const uint8 header[128]) {
    Bytes image(static_cast<uint8*>(std::calloc(static_cast<size_t>(size.lineLength + 12), 1)),
                &std::free);
    if (!image) return image;
    uint8* line = image.get();
    putWord(line + 0, size.width);
    putWord(line + 2, 1);
    putWord(line + 4, 0);
    putWord(line + 6, size.bytesPerPlane);
    putWord(line + 8, header[3]);
    putWord(line + 10, header[65]);
    return image;
}

// Where the picture's top left goes on the screen: the destination's, or
// the caller's port's.
Point screenOrigin(const Rect* destRect) {
    Rect dest;
    if (destRect != nullptr)
        dest = *destRect;
    else
        kitScreenRect(&dest);
    Point topLeft = {dest.left, dest.top};
    kitPointToGlobal(&topLeft);
    return topLeft;
}

// A port of its own, so the caller's origin and clip cannot shift or cut the
// picture; the screen's edges still clip it.
void coverWholeScreen(KitPort& port, const KitBitmap* screen) {
    kitInitPort(&port);
    kitPortBitmap(kitScreenBitmap());
    kitPortSize(screen->width, screen->height);
    Rect whole;
    kitScreenRect(&whole);
    kitClipRect(&whole);
}

// The run-length coded bytes. Past the end of the file EOF reads as 0xFF, a
// run of 63 bytes of 0xFF: a truncated picture still shows the lines it
// holds, and every line that starts after the end is all 0xFF, so it is
// filled once instead of decoded.
struct LineDecoder {
    std::FILE* file;
    bool ended = false;
    bool lineIsEnd = false; // the line image holds only bytes from past the end

    uint8 next() {
        const int c = std::fgetc(file);
        ended |= c == EOF;
        return static_cast<uint8>(c);
    }

    void decode(uint8* out, int32 lineLength) {
        if (ended) {
            if (!lineIsEnd) std::memset(out, 0xFF, static_cast<size_t>(lineLength));
            lineIsEnd = true;
        }
        for (int32 filled = lineIsEnd ? lineLength : 0; filled < lineLength;) {
            const uint8 b = next();
            if ((b & 0xC0) == 0xC0) {
                const int32 count = std::min<int32>(b & 0x3F, lineLength - filled);
                std::memset(out + filled, next(), static_cast<size_t>(count));
                filled += count;
            } else {
                out[filled++] = b;
            }
        }
    }
};

} // namespace

int16 readPcxPalette(const char* fileName, uint8 header[128], PcxPalette* palette) {
    File f = openPcx(fileName);
    if (!f) return 0;
    if (!readHeader(f.get(), header)) return 0;
    if (header[0] != 10 || header[2] != 1) return 0;
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            palette->rgb[i][c] = static_cast<uint16>(header[16 + 3 * i + c] << 8);

    // A 256-colour palette is a marker byte 12 followed by 768 bytes at the
    // very end; shorter files simply have none.
    if (std::fseek(f.get(), 0, SEEK_END) == 0 && std::fseek(f.get(), -769, SEEK_END) == 0 &&
        std::fgetc(f.get()) == 12) {
        uint8 big[768];
        if (std::fread(big, 1, sizeof big, f.get()) == sizeof big) {
            for (int i = 0; i < 256; ++i)
                for (int c = 0; c < 3; ++c)
                    palette->rgb[i][c] = static_cast<uint16>(big[3 * i + c] << 8);
        }
    }
    return 1;
}

int16 showPcxFile(const char* fileName, const Rect* destRect) {
    KitPort* callerPort = kitGetPort();
    const KitBitmap* screen =
        callerPort->bitmap != nullptr ? callerPort->bitmap : kitScreenBitmap();

    File f = openPcx(fileName);
    if (!f) return 0;
    uint8 header[128];
    if (!readHeader(f.get(), header)) return 0;
    if (header[3] != screen->bitsPerPixel || header[65] != screen->planes) return 0;

    const PcxSize size = sizeOf(header);
    const int32 imageSize = size.lineLength + 12;
    const Bytes image = lineImage(size, header);
    if (!image) return 0;
    uint8* line = image.get();
    const Point topLeft = screenOrigin(destRect);
    KitPort port;
    coverWholeScreen(port, screen);

    LineDecoder decoder{f.get()};
    // Nothing of a picture without width ever shows.
    for (int32 n = 0; n < size.lines && size.width > 0; ++n) {
        decoder.decode(line + 12, size.lineLength);
        const int32 top = int32{topLeft.y} + n;
        if (top >= screen->height) break; // the rest would be clipped away
        if (top < 0) continue;
        const int32 right = std::min<int32>(int32{topLeft.x} + size.width, 32767);
        Rect row = {topLeft.x, static_cast<int16>(top), static_cast<int16>(right),
                    static_cast<int16>(top + 1)};
        kitWriteImage(&row, line, imageSize);
    }

    kitSetPort(callerPort);
    return 1;
}

// The graphics kit: every drawing, text, image, cursor, event and file operation
// the program calls. The raster core (kit/raster_*.cpp, fonts, images) draws into
// an in-memory 640 x 480 bitmap of 4-bit colour indices and knows nothing of the
// host; the platform operations (set-up, cursor, events, files) sit on the narrow
// backend interface of kit/backend.h.
//
// Coordinates passed to drawing calls are port-local: relative to the current
// port's local origin, whose screen position kitMovePort sets.
#pragma once

#include <string>

#include "kit/kit_types.h"

// ---------------------------------------------------------------- bitmaps, fonts
constexpr int16 kitScreenWidth = 640;
constexpr int16 kitScreenHeight = 480;
constexpr int16 kitDisplayVga = 0x0C43; // VGA 640 x 480, 16 colours

// One byte per pixel holding a colour index 0..15. The exchange format of
// kitReadImage/kitWriteImage is the planar one regardless (see below).
struct KitBitmap {
    int16 width = 0;
    int16 height = 0;
    int16 bitsPerPixel = 1; // as the VGA's planes report it: 1 bit in each of 4 planes
    int16 planes = 4;
    uint8* pixels = nullptr; // width * height indices, row after row
};

struct KitFont; // opaque; glyph data generated at build time

// The two fonts of the program's data. nullptr stands for the built-in 8 x 8 font.
const KitFont* kitFontSys5x8();       // small bitmap font of the ruler labels
const KitFont* kitFontRomanTriplex(); // scalable stroke font

// ---------------------------------------------------------------- ports
struct KitDash {
    int16 count = 0; // number of segment lengths, alternating on/off
    const uint8* lengths = nullptr;
};

struct KitPort {
    KitBitmap* bitmap = nullptr;
    Rect portRect; // (0, 0, w, h) after kitPortSize(w, h); draws columns 0..w-1
    Point origin;  // screen position of the local (0, 0)
    Rect clipRect; // local coordinates; drawing is clipped to it as well
    bool clipOn = false;
    Point pen; // local
    int16 penColour = 15;
    int16 backColour = 0;
    int16 rasterOp = 0;
    int16 fillPattern = 1;
    Point penSize = {1, 1};
    int16 dashStyle = 0;
    const KitFont* font = nullptr;
    int16 textAlignH = 0; // 0 start, 1 centre, 2 end at the pen
    int16 textAlignV = 0; // 0 base line, 1 bottom row, 2 middle, 3 top row
    int16 textFace = 0;   // kitTextStyle bits
    int16 textMode = 0;   // 0 opaque, 16 transparent
    Point textSize;       // stroke font cell, (0, 0) = the font's own
};

// kitInitPort fills the record with the defaults (screen bitmap, whole-screen
// rectangle at (0, 0), no clip, pen colour 15, back 0, replace, solid, 1 x 1,
// built-in font) and makes it the current port.
void kitInitPort(KitPort* port);
KitPort* kitGetPort(); // the current port record (never null)
// The current port's settings copied out and back in, so that a routine that
// draws leaves its caller's port exactly as it found it:
//     KitPort saved;
//     kitSavePort(&saved);
//     ... kitMovePort, kitRasterOp, drawing ...
//     kitRestorePort(&saved);
void kitSavePort(KitPort* saved);
void kitRestorePort(const KitPort* saved);
int16 kitSamePort(const KitPort* a, const KitPort* b); // every setting equal
void kitSetPort(KitPort* port); // make a record current; nullptr = the kit's own
KitBitmap* kitScreenBitmap();
void kitPortBitmap(KitBitmap* bitmap); // nullptr = the screen bitmap
void kitMovePort(int16 x, int16 y);    // local (0, 0) at screen (x, y)
void kitPortSize(int16 w, int16 h);    // port rectangle (0, 0, w, h)
void kitScreenRect(Rect* r);           // the current port's rectangle
// Local, covering columns left..right-1 and rows top..bottom-1 like the port
// rectangle, so clipping to the port rectangle clips nothing more; nullptr = none.
void kitClipRect(const Rect* r);
void kitPointToGlobal(Point* p);                     // port-local to screen
int16 kitPointInRect(const Point* p, const Rect* r); // all four edges inside
int16 kitEqualRects(const Rect* a, const Rect* b);

// ---------------------------------------------------------------- pen state
// Colours are indices 0..15; -1 means all bits set (15).
void kitPenColour(int16 c);
void kitBackColour(int16 c);
// Raster operations for graphics and text. kitOpTransparentText added to any
// of them draws text without its background.
constexpr int16 kitOpReplace = 0;
constexpr int16 kitOpOr = 1;
constexpr int16 kitOpXor = 2;
constexpr int16 kitOpAnd = 7;
constexpr int16 kitOpInvert = 14;
constexpr int16 kitOpTransparentText = 16;
constexpr int16 kitOpReplaceTransparent = kitOpReplace + kitOpTransparentText; // 16
constexpr int16 kitOpXorTransparent = kitOpXor + kitOpTransparentText;         // 18
void kitRasterOp(int16 op);
// 8 x 8 patterns aligned to screen coordinates: 0 hollow, 1 solid, 3 checkerboard.
void kitFillPattern(int16 p);
// A w x h pen at (x, y) covers columns x - w/2 .. x - w/2 + w - 1 and rows
// likewise (integer halves); sizes below 1 count as 1, so (0, 0) is the thin pen.
void kitPenSize(int16 w, int16 h);
void kitPenDash(int16 style); // dash style 0 (solid) .. 7
void kitDefineDash(int16 style, const KitDash* dash);

// ---------------------------------------------------------------- drawing
void kitMoveTo(int16 x, int16 y);
void kitLineTo(int16 x, int16 y);               // both end points drawn
void kitFrameRect(const Rect* r);               // outline through all four edges
void kitPaintRect(const Rect* r);               // current pattern and raster operation
void kitEraseRect(const Rect* r);               // back colour, replace mode
void kitFillRect(const Rect* r, int16 pattern); // the pattern, replace mode
void kitInvertRect(const Rect* r);              // every index i becomes 15 - i
// Frame and fill of an oval take the same ellipse, inscribed in columns
// left..right and rows top..bottom: the frame draws its edge pixels with the
// pen, the fill covers all its pixels in replace mode, so a frame drawn over the
// fill of the same rectangle encloses it exactly. A pixel belongs when its
// centre lies in the ellipse; the middle rows and columns always reach the
// edges, so a 1-pixel rectangle is a point and a 1-pixel-wide one a line.
// Dash styles do not apply to ovals.
void kitFrameOval(const Rect* r);
void kitFillOval(const Rect* r, int16 pattern);
void kitDrawPoint(int16 x, int16 y); // one pixel whatever the pen size; the pen stays
// count points along row y, from x every step columns: kitDrawPoint at each, in one call.
void kitDrawPointRow(int16 x, int16 y, int16 step, int16 count);
void kitScrollRect(const Rect* r, int16 dx, int16 dy); // uncovered strip in back colour

// ---------------------------------------------------------------- text
void kitSetFont(const KitFont* font); // nullptr = built-in 8 x 8
// Face bits: bold, italic, underline and proportional spacing (bitmap glyphs
// advance by their inked width + 1, blank ones by the space width); 0 is plain
// with fixed spacing.
constexpr int16 kitFacePlain = 0;
constexpr int16 kitFaceBold = 1;
constexpr int16 kitFaceItalic = 2;
constexpr int16 kitFaceUnderline = 4;
constexpr int16 kitFaceProportional = 0x80;
void kitTextStyle(int16 face);
constexpr int16 kitTextOpaque = 0;
constexpr int16 kitTextTransparent = 16;
void kitTextMode(int16 mode);
// h 0 start, 1 centre, 2 end at the pen; v 0 base line, 1 bottom row, 2 middle
// (the row halfway between the top row and the base line), 3 top row.
void kitTextAlign(int16 h, int16 v);
void kitTextSize(int16 w, int16 h); // stroke font cell; sizes below 1 become 1
// At most 127 characters; the pen ends at the right end of the drawn text
// (for alignment 0 that is the pen moved by kitTextWidth).
void kitDrawText(const char* text);
void kitDrawChar(uint8 c);
// The kit's own symbols, kept apart from the characters so that every code
// page character has its own glyph. Drawn like a character of the built-in
// font (its cell, spacing and base line) with the current text settings.
enum class KitSymbol : uint8 { arrowUp, arrowDown, arrowLeft, arrowRight, about };
void kitDrawSymbol(KitSymbol s);
int16 kitTextWidth(const char* text);
int16 kitCharWidth(uint8 c);
void kitGetPen(Point* p);
int16 kitFontCellHeight();  // character cell height of the current font
int16 kitFontCellWidth();   // fixed character cell width of the current font
int16 kitFontLineSpacing(); // 9 for the built-in font
int16 kitFontDescent();     // rows of the cell below the base line

// ---------------------------------------------------------------- images
// Exchange format: a 12-byte header (width, height, 0, bytes per plane row,
// bits per pixel, planes; 16-bit little-endian fields at 0, 2, 6, 8, 10) and
// then each row as its 4 planes one after another, leftmost pixel in the
// highest bit. Size = 12 + 4 * ceil(width / 8) * height, width = right - left.
int32 kitImageSize(const Rect* r);
void kitReadImage(const Rect* r, void* buffer, int32 bufferSize);
void kitWriteImage(const Rect* r, const void* buffer, int32 bufferSize);

// ---------------------------------------------------------------- colours, errors
int16 kitMaxColour();
// plane 0; registers first..last from (red, green, blue) 16-bit triples
void kitWritePalette(int16 plane, int16 first, int16 last, const uint16* rgb);
void kitReadPalette(uint16 rgb[16][3]);
int16 kitTakeError();                     // pending error code, cleared by the call
void kitRecordError(int16 code);          // keeps only the first since the last take
int16 kitSaveScreenPng(const char* path); // the screen through the palette; 0 = ok

// ---------------------------------------------------------------- set-up
int16 kitQueryDevice(int16 display);  // negative: state cannot be determined
int16 kitOpenGraphics(int16 display); // 0 = ready
bool kitDisplayFound();               // whether the host has a display to open a window on
int16 kitSetDisplay(int16 mode);      // 256 graphics (window), 0 text
// Milliseconds since start (virtual when headless), read without waiting.
uint32 kitMilliseconds();
// Whether the host shows the screen as the last poll handed it over (a
// window may hold a frame back until its display is due).
bool kitScreenShown();
int16 kitCloseGraphics();
// The window's title, from now on (also for a window not open yet); the
// program's name until a caller sets one.
void kitSetWindowTitle(const char* title);

// ---------------------------------------------------------------- cursor
int16 kitProbeInput(int16 device); // 0 or less = present
void kitSelectInput(int16 device);
void kitStopInput();
// Shapes 0 to 7; the program uses these four.
constexpr int16 kitCursorArrow = 0;
constexpr int16 kitCursorCross = 2;
constexpr int16 kitCursorHand = 5;
constexpr int16 kitCursorHourglass = 7;
void kitCursorShape(int16 shape);
void kitShowCursor();
void kitHideCursor();
int16 kitCursorLevel();             // 0 shown; each hide not yet shown again takes it one lower
void kitProtectRect(const Rect* r); // local; hides the cursor while over it; nullptr ends
// 1 while a protection is in effect, its rectangle in screen pixels in *r.
int16 kitProtectedRect(Rect* r);
void kitTrackCursor(int16 on);
void kitMoveCursor(int16 x, int16 y);                   // port-local
void kitCursorLimits(const Rect* r);                    // screen coordinates
void kitReadCursor(int16* x, int16* y, int16* buttons); // screen coordinates

// ---------------------------------------------------------------- event queue
void kitStartEvents(int16 on); // 1 capture keys and mouse, 0 keys to the console
void kitStopEvents();
void kitEventMask(uint16 mask);
uint16 kitGetEventMask();
int16 kitGetEvent(int16 wait, Event* e);
int16 kitPeekEvent(int16 n, Event* e);
// The host asked the program to end (a hang-up, interrupt or termination
// signal, or the host's own quit event); it stays asked for the rest of the
// run. The request also queues Esc, so that a loop which Esc ends lets go.
bool kitQuitRequested();

// ---------------------------------------------------------------- files
// DOS notation over the host file system: "C:\HOME\ANNA\*.DOC".
int16 kitFindFiles(const char* pattern, FileEntry* entries, int16 max);
// Bytes read (0 for an empty file); negative when the file cannot be read.
int32 kitLoadFile(const char* path, char* buffer, int32 max);
// The host path of the entry a DOS path names; empty when there is none.
std::string kitHostPath(const char* path);

// ---------------------------------------------------------------- state
void kitReset(); // back to the state before kitOpenGraphics; used between test scenarios

// Placeholders of the raster core until each operation lands; remove an entry
// when its real definition exists.
#include "kit/kit.h"

static KitBitmap stubBitmap;
static KitPort stubPort;
const KitFont* kitFontSys5x8() { return nullptr; }
const KitFont* kitFontRomanTriplex() { return nullptr; }
void kitInitPort(KitPort* port) { *port = KitPort{}; kitSetPort(port); }
static KitPort* stubCurrent = &stubPort;
KitPort* kitGetPort() { return stubCurrent; }
void kitSetPort(KitPort* port) { stubCurrent = port; }
KitBitmap* kitScreenBitmap() { return &stubBitmap; }
void kitPortBitmap(KitBitmap*) {}
void kitMovePort(int16, int16) {}
void kitPortSize(int16 w, int16 h) { stubCurrent->portRect = {0, 0, w, h}; }
void kitScreenRect(Rect* r) { *r = stubCurrent->portRect; }
void kitClipRect(const Rect*) {}
void kitPointToGlobal(Point*) {}
int16 kitPointInRect(const Point* p, const Rect* r) {
    return p->x >= r->left && p->x <= r->right && p->y >= r->top && p->y <= r->bottom;
}
int16 kitEqualRects(const Rect* a, const Rect* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
void kitPenColour(int16) {}
void kitBackColour(int16) {}
void kitRasterOp(int16) {}
void kitFillPattern(int16) {}
void kitPenSize(int16, int16) {}
void kitPenDash(int16) {}
void kitDefineDash(int16, const KitDash*) {}
void kitMoveTo(int16, int16) {}
void kitLineTo(int16, int16) {}
void kitFrameRect(const Rect*) {}
void kitPaintRect(const Rect*) {}
void kitEraseRect(const Rect*) {}
void kitFillRect(const Rect*, int16) {}
void kitInvertRect(const Rect*) {}
void kitFrameOval(const Rect*) {}
void kitFillOval(const Rect*, int16) {}
void kitDrawPoint(int16, int16) {}
void kitScrollRect(const Rect*, int16, int16) {}
void kitSetFont(const KitFont*) {}
void kitTextStyle(int16) {}
void kitTextMode(int16) {}
void kitTextAlign(int16, int16) {}
void kitTextSize(int16, int16) {}
void kitDrawText(const char*) {}
void kitDrawChar(uint8) {}
int16 kitTextWidth(const char*) { return 0; }
int16 kitCharWidth(uint8) { return 8; }
void kitGetPen(Point* p) { *p = {}; }
int16 kitFontCellHeight() { return 8; }
int16 kitFontCellWidth() { return 8; }
int16 kitFontLineSpacing() { return 9; }
int32 kitImageSize(const Rect*) { return 12; }
void kitReadImage(const Rect*, void*, int32) {}
void kitWriteImage(const Rect*, const void*, int32) {}
int16 kitMaxColour() { return 15; }
void kitWritePalette(int16, int16, int16, const uint16*) {}
void kitReadPalette(uint16 rgb[16][3]) { for (int i = 0; i < 16; ++i) rgb[i][0] = rgb[i][1] = rgb[i][2] = 0; }
static int16 stubError = 0;
int16 kitTakeError() { int16 e = stubError; stubError = 0; return e; }
void kitRecordError(int16 code) { if (stubError == 0) stubError = code; }
int16 kitSaveScreenPng(const char*) { return -1; }

#include "kit/kit_internal.h"
static uint16 stubPalette[16][3];
uint32 kitScreenGeneration() { return 0; }
const uint16 (*kitPaletteRegisters())[3] { return stubPalette; }
void kitRasterReset() {}

// Start-up: the device checks in text mode, the kit's graphics screen, the
// title picture, the colour registers, the fixed screen regions and lines, and
// the editor's start state. Also the one save-under buffer.
#include "shell/startup.h"

#include <array>
#include <cstdlib>

#include "dialogs/dialog_box.h"
#include "dialogs/file_selector.h"
#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/tools.h"
#include "kit/dos_services.h"
#include "menus/menu_bar.h"
#include "services/screen_helpers.h"
#include "shell/fatal_error.h"
#include "shell/pcx_picture.h"

ColourScheme colours;
int32 scaleXPercent = 66;
int32 scaleYPercent = 72;
int16 inputDevice = 0;
int16 normalCursorShape = kitCursorArrow;
int16 doubleClickTicks = 10;

// Set again by start-up; the values are fixed, so they stand from the start.
Rect screenRect = {0, 0, 639, 479};
Rect drawingArea = {51, 21, 639, 458};
Rect toolRect[5] = {{}, {0, 21, 49, 69}, {0, 71, 49, 119}, {0, 121, 49, 169}, {0, 171, 49, 219}};
Rect paletteRect = {0, 304, 49, 458};
Rect statusRect = {51, 460, 501, 479};
Rect coordRect = {500, 460, 639, 479};

uint8* saveUnderBuffer = nullptr;
int32 saveUnderSize = 0;

namespace {

constexpr int16 graphicsDevice = kitDisplayVga;
constexpr const char* titlePicture = "VRNPCX.PCX";
constexpr const char* graphicsFailed =
    "ERROR: GRAPHICS init failed (or memory).  Program runs on VGA adapters only.\n";

struct InputDeviceRow {
    int16 id;
    const char* name;
    int16 probe;
};

// Probed in this order; the first that answers is used.
std::array<InputDeviceRow, 6> inputDevices() {
    return {{{0x01, "mouse driver", -1},
             {0x31, "Microsoft mouse on COM1", -1},
             {0x41, "Microsoft mouse on COM2", -1},
             {0x11, "Logitech/Mouse Systems mouse on COM1", -1},
             {0x21, "Logitech/Mouse Systems mouse on COM2", -1},
             {0, nullptr, -1}}};
}

ColourScheme schemeFor(int16 maxColour) {
    switch (maxColour) {
    case 1:
        return {-1, 0, -1, 0};
    case 3:
        return {3, 2, 3, 2};
    case 255:
        return {9, -1, 11, 1};
    default:
        return {9, 15, 13, 12};
    }
}

struct Register {
    int16 index;
    uint16 rgb[3];
};

// The colours the program relies on; written one register at a time in this
// order after the title picture, so these win over the picture's palette.
constexpr Register fixedRegisters[] = {
    {1, {0xAAEF, 0x8205, 0x75E8}},  {8, {0x0000, 0x0000, 0x0000}},  {10, {0xC2D0, 0x52E8, 0x4BAC}},
    {11, {0x5400, 0xFFFF, 0xFFFF}}, {14, {0xCF00, 0xCF00, 0x0000}}, {9, {0x7DF6, 0x65FC, 0x5E1B}},
    {13, {0xADF6, 0x95FC, 0x8E1B}}, {12, {0x1DF6, 0x35FC, 0x2E1B}}, {0, {0x9002, 0x8603, 0x87B1}},
};

// Dash style 5: two on, one off, two on, one off.
constexpr uint8 dashLengths[4] = {2, 1, 2, 1};
const KitDash dashStyle5 = {4, dashLengths};

} // namespace

void setScreenRegions() {
    screenRect = {0, 0, 639, 479};
    drawingArea = {51, 21, 639, 458};
    toolRect[0] = {};
    toolRect[1] = {0, 21, 49, 69};
    toolRect[2] = {0, 71, 49, 119};
    toolRect[3] = {0, 121, 49, 169};
    toolRect[4] = {0, 171, 49, 219};
    paletteRect = {0, 304, 49, 458};
    statusRect = {51, 460, 501, 479};
    coordRect = {500, 460, 639, 479};
}

namespace {

void line(int16 x1, int16 y1, int16 x2, int16 y2) {
    kitMoveTo(x1, y1);
    kitLineTo(x2, y2);
}

// The dark lines between the menu band, the tool box, the palette, the page
// window and the status line.
void drawFixedLines() {
    kitPenColour(8);
    line(0, 20, 639, 20);
    line(50, 0, 50, 479);
    for (int16 y : {70, 120, 170, 220})
        line(0, y, 50, y);
    line(-1, 303, 50, 303);
    line(-1, 459, 50, 459);
    line(50, 459, 639, 459);
}

void editorStartState() {
    setOrientation(2);
    currentLineStyle = 1;
    currentFill = 1;
    currentFont = 0;
    defaultCharsPerInch = 3.0f;
    defaultPointSize = 20.0f;
    gridSpacing = 10;
    currentEmphasis = 0;
    selectedObject = nullptr;
    objectHead = nullptr;
    objectTail = nullptr;
    drawStylePalette(1);
    selectTool(1);
    drawPageFrame();
    gridHidden = 0;
    crossTicks = 1;
    drawGrid(gridSpacing);
    kitShowCursor();
}

// Bytes a dialog box or pull-down over r saves, with the margin a dialog box
// keeps to its right and below it.
int32 candidateSize(const Rect& r) {
    Rect widened = r;
    widened.right = static_cast<int16>(widened.right + scaleX(10));
    widened.bottom = static_cast<int16>(widened.bottom + scaleY(10));
    const int32 size = kitImageSize(&widened);
    return size > 65535 ? 65535 : size;
}

bool tryAllocate(int32 size) {
    if (size <= 0) return false;
    saveUnderBuffer = static_cast<uint8*>(std::malloc(static_cast<size_t>(size)));
    if (saveUnderBuffer == nullptr) return false;
    saveUnderSize = size;
    return true;
}

} // namespace

void startUp() {
    dosPrintOut("ROVAVORORO: Loading - checking devices, please wait ...");
    dosPrintOut("\n");

    if (kitQueryDevice(graphicsDevice) < 0) {
        dosPrintOut("ERROR: Graphics init. Cannot determine status of device.\n");
        dosExit(1);
    }

    auto devices = inputDevices();
    for (auto& d : devices)
        if (d.id != 0) d.probe = kitProbeInput(d.id);
    inputDevice = 0;
    for (const auto& d : devices) {
        if (d.id != 0 && d.probe <= 0) {
            inputDevice = d.id;
            break;
        }
    }

    const int16 opened = kitOpenGraphics(graphicsDevice);
    kitTakeError();
    if (opened != 0) {
        dosPrintOut("%s", graphicsFailed);
        dosExit(1);
    }

    Rect portRect;
    kitScreenRect(&portRect);
    scaleXPercent = int32{portRect.right} * 100 / 968;
    scaleYPercent = int32{portRect.bottom} * 100 / 665;

    kitStartEvents(1);
    normalCursorShape = kitCursorArrow;
    doubleClickTicks = 10;
    colours = schemeFor(kitMaxColour());

    PcxPalette palette{};
    uint8 header[128];
    const bool paletteRead = readPcxPalette(titlePicture, header, &palette) != 0;
    if (!paletteRead) dosPrintOut("\n%s does not have a valid PCX header info", titlePicture);

    // A window that cannot open leaves nothing to see or type into: end as a
    // failed graphics set-up rather than run blind.
    if (kitSetDisplay(256) != 0) {
        dosPrintOut("%s", graphicsFailed);
        dosExit(1);
    }
    Rect r;
    kitScreenRect(&r);
    kitEraseRect(&r);
    // Without a picture palette the registers keep the defaults that the
    // switch to graphics loaded, rather than whatever the buffer held.
    if (paletteRead) kitWritePalette(0, 0, kitMaxColour(), &palette.rgb[0][0]);

    if (showPcxFile(titlePicture, nullptr) != 0) waitTicks(30);
    kitScreenRect(&r);
    kitEraseRect(&r);

    kitSelectInput(inputDevice);
    kitCursorShape(normalCursorShape);
    kitTrackCursor(1);

    setScreenRegions();
    kitDefineDash(5, &dashStyle5);
    for (const Register& reg : fixedRegisters)
        kitWritePalette(0, reg.index, reg.index, reg.rgb);
    dosSetBorder(8);

    coverScreen();
    clearPort();
    drawFixedLines();
    kitSetFont(nullptr);

    editorStartState();
}

void allocateSaveUnder() {
    std::free(saveUnderBuffer); // allocated once per run; this only guards a second call
    saveUnderBuffer = nullptr;
    saveUnderSize = 0;
    if (tryAllocate(candidateSize(fileLayout.boxRect))) return;
    if (tryAllocate(candidateSize(messageLayout.boxRect))) return;
    int32 largest = 0;
    for (const MenuRecord& m : menuTable) {
        const int32 size = candidateSize(m.pullDownRect);
        if (size > largest) largest = size;
    }
    if (tryAllocate(largest)) return;
    fatalError(-103, "");
}

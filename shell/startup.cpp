// Start-up: the device checks in text mode, the kit's graphics screen, the
// title picture, the colour registers, the fixed screen regions and lines, and
// the editor's start state. Also the one save-under buffer.
#include "shell/startup.h"

#include <array>
#include <string>

#include "dialogs/dialog_layouts.h"
#include "editor/editor_start.h"
#include "kit/data_files.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "menus/menu_bar.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/fatal_error.h"
#include "services/layout_metrics.h"
#include "services/save_under.h"
#include "services/tick_delay.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_regions.h"
#include "services/palette_colours.h"
#include "shell/pcx_picture.h"

namespace {

constexpr int16 graphicsDevice = kitDisplayVga;
constexpr const char* titlePicture = "VRNPCX.PCX";
constexpr const char* graphicsFailed =
    "ERROR: GRAPHICS init failed (or memory).  Program runs on VGA adapters only.\n";
// Beside the message above, on standard error so that standard output stays
// as it is: why a host fails here, and the command that works all the same.
constexpr const char* noDisplay =
    "rovavororo: no display was found ('rovavororo print PROGRAM OUT' needs none)\n";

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

// The dark lines between the menu band, the tool box, the palette, the page
// window and the status line.
void drawFixedLines() {
    kitPenColour(inkColour);
    drawLine(0, 20, 639, 20);
    drawLine(50, 0, 50, 479);
    for (int16 y : {70, 120, 170, 220})
        drawLine(0, y, 50, y);
    drawLine(-1, 303, 50, 303);
    drawLine(-1, 459, 50, 459);
    drawLine(50, 459, 639, 459);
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

} // namespace

void startUp(Session& session) {
    dosPrintOut("ROVAVORORO: Loading - checking devices, please wait ...");
    dosPrintOut("\n");

    if (kitQueryDevice(graphicsDevice) < 0) {
        dosPrintOut("ERROR: Graphics init. Cannot determine status of device.\n");
        dosExit(1);
    }

    auto devices = inputDevices();
    for (auto& d : devices)
        if (d.id != 0) d.probe = kitProbeInput(d.id);
    session.shell.inputDevice = 0;
    for (const auto& d : devices) {
        if (d.id != 0 && d.probe <= 0) {
            session.shell.inputDevice = d.id;
            break;
        }
    }

    const int16 opened = kitOpenGraphics(graphicsDevice);
    kitTakeError();
    if (opened != 0) {
        dosPrintOut("%s", graphicsFailed);
        if (!kitDisplayFound()) dosPrintErr("%s", noDisplay);
        dosExit(1);
    }

    Rect portRect;
    kitScreenRect(&portRect);
    setLayoutScale(portRect);

    kitStartEvents(1);
    screenLook.pointer = PointerSettings{}; // the pointer settings as they start
    chooseColourScheme(kitMaxColour());

    PcxPalette palette{};
    uint8 header[128];
    const std::string picture = kitDataPath(titlePicture);
    const bool paletteRead = readPcxPalette(picture.c_str(), header, &palette) != 0;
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

    if (showPcxFile(picture.c_str(), nullptr) != 0) waitTicks(30);
    kitScreenRect(&r);
    kitEraseRect(&r);

    kitSelectInput(session.shell.inputDevice);
    kitCursorShape(screenLook.pointer.normalCursorShape);
    kitTrackCursor(1);

    setScreenRegions();
    kitDefineDash(5, &dashStyle5);
    for (const Register& reg : fixedRegisters)
        kitWritePalette(0, reg.index, reg.index, reg.rgb);
    dosSetBorder(black);

    coverScreen();
    clearPort();
    drawFixedLines();
    kitSetFont(nullptr);

    startEditor(session.editor);
}

void allocateSaveUnder(DialogState& dialogs, const MenusState& menus) {
    SaveUnderBuffer& saved = dialogs.saveUnder;
    if (allocateSaveUnderBuffer(saved, candidateSize(dialogLayouts.fileLayout.boxRect))) return;
    if (allocateSaveUnderBuffer(saved, candidateSize(dialogs.messageLayout.boxRect))) return;
    int32 largest = 0;
    for (const MenuRecord& m : menus.menuTable) {
        const int32 size = candidateSize(m.pullDownRect);
        if (size > largest) largest = size;
    }
    if (allocateSaveUnderBuffer(saved, largest)) return;
    fatalError(-103, "");
}

// Menu tracking: the modal loop that runs from a press in the menu bar until a
// release, a move off the open pull-down or Ctrl+C. It follows the pointer with
// null events, so motion needs no queued events; the chosen item goes back to
// the main loop as the pick.
#include "kit/kit.h"
#include "menus/menu_bar.h"
#include "services/event_source.h"
#include "services/save_under.h"
#include "services/bevel_frames.h"
#include "services/points_and_lines.h"

namespace {

constexpr uint16 trackingMask = evMousePress | evMouseRelease | evKeyPress;

void protectedErase(const Rect& r) {
    kitProtectRect(&r);
    eraseFrame(&r);
    kitProtectRect(nullptr);
}

void protectedRaise(const Rect& r) {
    kitProtectRect(&r);
    drawRaisedFrame(&r);
    kitProtectRect(nullptr);
}

// The title slots reach 4 pad units further down, across the gap to the pull-down.
int16 menuAt(const MenusState& menus, int16 x, int16 y) {
    for (int16 i = 0; i < menuCount; ++i) {
        Rect r = menus.menuTable[i].titleRect;
        r.bottom = static_cast<int16>(r.bottom + 4 * screenLook.metrics.padUnit);
        if (pointInRect(r, x, y)) return i;
    }
    return -1;
}

} // namespace

void switchMenu(MenusState& menus, int16 menu, const CommandContext& context) {
    if (menus.openMenu >= 0) {
        protectedErase(menus.menuTable[menus.openMenu].titleRect);
        restoreUnder(context.dialogs.saveUnder);
    }
    menus.openMenu = menu;
    if (menu >= 0) {
        Rect title = menus.menuTable[menu].titleRect;
        title.bottom = static_cast<int16>(title.bottom - 1);
        protectedRaise(title);
        drawPullDown(menus, menu, context);
    }
    menus.hilitedItem = -1;
}

int16 trackPullDown(MenusState& menus, int16 x, int16 y, int16 buttonDown, Rect* hiliteRect,
                    const CommandContext& context) {
    const MenuRecord& m = menus.menuTable[menus.openMenu];
    const int16 p = screenLook.metrics.padUnit;
    Rect slot = {static_cast<int16>(m.pullDownRect.left + 2 * p),
                 static_cast<int16>(m.pullDownRect.top + 2 * p),
                 static_cast<int16>(m.pullDownRect.right - 2 * p),
                 static_cast<int16>(m.pullDownRect.top + 2 * p + screenLook.metrics.itemHeight)};
    bool inside = false;
    int16 hit = -1;
    Rect hitSlot = slot;
    // One slot more than there are items: the strip under the last item keeps
    // the pull-down open without choosing anything.
    for (int16 i = 0; i <= m.itemCount; ++i) {
        Rect test = slot;
        if (i == 0) test.top = static_cast<int16>(test.top - 3 * p); // up to the title
        if (pointInRect(test, x, y)) {
            inside = true;
            if (i < m.itemCount && commandEnabled(*m.items[i], context)) {
                hit = i;
                hitSlot = slot;
                break;
            }
        }
        slot.top = static_cast<int16>(slot.top + screenLook.metrics.itemHeight);
        slot.bottom = static_cast<int16>(slot.bottom + screenLook.metrics.itemHeight);
    }

    if (!inside) {
        menus.hilitedItem = -1;
        return 1;
    }
    if (!buttonDown || hit == menus.hilitedItem) return 0;
    if (menus.hilitedItem >= 0) {
        protectedErase(*hiliteRect);
        menus.hilitedItem = -1;
    }
    if (hit >= 0) {
        *hiliteRect = hitSlot;
        protectedRaise(*hiliteRect);
        menus.hilitedItem = hit;
    }
    return 0;
}

MenuPick trackMenus(MenusState& menus, const Event& press, const CommandContext& context) {
    Event event = press;
    int16 x = event.x;
    int16 y = event.y;
    bool buttonDown = true;
    bool fetched = false; // the first pass works on the press that started tracking
    bool done = false;
    Rect hiliteRect;

    menus.openMenu = -1;
    menus.hilitedItem = -1;
    kitEventMask(trackingMask);

    while (!done) {
        if (fetched) {
            if (classifyEvent(&event) == EventKind::release) {
                done = true;
                buttonDown = false;
            }
            if (event.key == keyCtrlC) break;
        }

        if (pointInRect(menus.menuBarRect, x, y)) {
            // Over the bar only a release off the open title ends tracking.
            done = false;
            if (menus.hilitedItem >= 0) {
                protectedErase(hiliteRect);
                menus.hilitedItem = -1;
            }
            const int16 found = menuAt(menus, x, y);
            if (found != menus.openMenu) {
                if (!buttonDown)
                    done = true;
                else
                    switchMenu(menus, found, context);
            } else if (found < 0 && !buttonDown) {
                // Released over the bar with nothing open: there is nothing to
                // keep open, and going on would swallow the next click.
                done = true;
            }
        } else if (menus.openMenu >= 0 && !done) {
            done = trackPullDown(menus, x, y, buttonDown, &hiliteRect, context) != 0;
        }

        fetched = nextEvent(false, &event);
        x = event.x;
        y = event.y;
        buttonDown = (event.buttons & 0xFF) != 0;
    }

    MenuPick pick;
    pick.last = event;
    if (menus.openMenu >= 0) {
        if (menus.hilitedItem >= 0)
            pick.chosen = menus.menuTable[menus.openMenu].items[menus.hilitedItem];
        switchMenu(menus, -1, context);
    }
    return pick;
}

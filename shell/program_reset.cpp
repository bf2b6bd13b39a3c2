// Every module back to its start-up values, so scenarios can run the whole
// program one after another in one process.
#include "dialogs/dialog_box.h"
#include "editor/form_objects.h"
#include "kit/kit.h"
#include "menus/menu_bar.h"
#include "services/services_reset.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

void shellReset() {
    eventClass = classNothing;
    menuChoice = 0;
    itemChoice = 0;
    eventX = 0;
    eventY = 0;
    eventKey = 0;
    eventMask = 0x83;
    startupReset();
}

void resetProgramState() {
    kitReset();
    servicesReset();
    shellReset();
    editorReset();
    menusReset();
    dialogsReset();
}

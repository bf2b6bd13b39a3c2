// The services' start-up record and its reset.
#include "services/screen_look.h"

ScreenLook screenLook;

void resetScreenLook() {
    screenLook = ScreenLook{};
}

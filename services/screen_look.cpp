// The services' start-up record and its reset.
#include "services/screen_look.h"

#include <cstdlib>

ScreenLook screenLook;

void resetScreenLook() {
    // Freed here only: within one run the buffer lives to the end.
    std::free(screenLook.saveUnder.buffer);
    screenLook = ScreenLook{};
}

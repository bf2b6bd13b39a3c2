// The fixed screen regions.
#include "services/screen_regions.h"

void setScreenRegions() {
    screenLook.regions = ScreenRegions{};
}

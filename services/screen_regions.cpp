// The fixed screen regions.
#include "services/screen_regions.h"

void setScreenRegions() {
    servicesState.regions = ScreenRegions{};
}

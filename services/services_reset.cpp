// Every service back to its start-up values.
#include "services/services_reset.h"

#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/save_under.h"
#include "services/screen_regions.h"

// Resets the services in turn: the colours by assigning a fresh ColourScheme here, the others
// through their own reset calls.
void servicesReset() {
    eventSourceReset();
    colours = ColourScheme{};
    layoutMetricsReset();
    screenRegionsReset();
    saveUnderReset();
}

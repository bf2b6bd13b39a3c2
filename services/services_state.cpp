// The services' state and its reset.
#include "services/services_state.h"

#include <cstdlib>

ServicesState servicesState;

void servicesReset() {
    // Freed here only: within one run the buffer lives to the end.
    std::free(servicesState.saveUnderBuffer);
    servicesState = ServicesState{};
}

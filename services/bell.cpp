// The beep: the bell character on the console.
#include "services/bell.h"

#include "kit/dos_services.h"

void beep() {
    dosBell();
}

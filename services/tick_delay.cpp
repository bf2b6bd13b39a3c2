// The tick delay, on the low word of the timer tick count.
#include "services/tick_delay.h"

#include "kit/dos_services.h"

void waitTicks(int16 n) {
    // Compare low words as an unsigned 16-bit difference so the hourly wrap
    // does not cut the delay short; n + 1 makes the delay at least n periods.
    const uint16 start = static_cast<uint16>(dosTicks());
    const int32 goal = int32{n} + 1;
    while (static_cast<uint16>(static_cast<uint16>(dosTicks()) - start) < goal) {
    }
}

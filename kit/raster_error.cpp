// The kit's pending error code: the first one recorded since the last take.
#include "kit/raster_internal.h"

namespace {
struct ErrorState {
    int16 pending = 0;
};
ErrorState errors;
} // namespace

void rasterResetError() {
    errors.pending = 0;
}

int16 kitTakeError() {
    const int16 e = errors.pending;
    errors.pending = 0;
    return e;
}

void kitRecordError(int16 code) {
    if (errors.pending == 0) errors.pending = code;
}

// The editor's default allocator.
#include "editor/editor_state.h"

#include <cstdlib>

void* heapAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}

// The program writer's state and its reset.
#include "codegen/codegen_state.h"

CodegenState codegenState;

void codegenReset() {
    codegenState = CodegenState{};
}

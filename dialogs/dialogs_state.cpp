// The dialogs' state and its reset.
#include "dialogs/dialogs_state.h"

#include <cstdlib>

DialogsState dialogsState;

void dialogsReset() {
    std::free(dialogsState.docText);
    dialogsState = DialogsState{};
}

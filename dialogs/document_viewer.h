// The document viewer of the help and about texts.
#pragma once

#include "dialogs/dialogs_state.h"

// The loaded document; the command that opened the viewer frees it.
inline char*& docText = dialogsState.docText;

int16 loadDocument(const char* path, const char* title);
void runViewer();

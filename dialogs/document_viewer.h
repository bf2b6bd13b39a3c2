// The document viewer of the help and about texts.
#pragma once

#include "kit/kit_types.h"

extern char* docText; // the loaded document; the command that opened the viewer frees it

int16 loadDocument(const char* path, const char* title);
void runViewer();

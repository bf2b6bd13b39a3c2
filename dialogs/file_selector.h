// The file selector behind the file kind of dialog box.
#pragma once

#include "dialogs/dialog_box.h"

inline DialogLayout& fileLayout = dialogsState.fileLayout;

void computeFileLayout(const Rect* screenPortRect);
int16 runFileSelector(char* buffer);

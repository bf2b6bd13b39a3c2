// The Edit, View, Text and Database menu handlers.
#pragma once

#include "editor/editor_state.h"
#include "kit/kit_types.h"

inline char (&gridAnswer)[80] = editorState.gridAnswer;
inline char (&fontPattern)[256] = editorState.fontPattern;
inline char (&dataPattern)[256] = editorState.dataPattern;

// Each runs the chosen item of its menu (0 = the first).
void editCommand(int16 item);
void viewCommand(int16 item);
void textCommand(int16 item);
void databaseCommand(int16 item);

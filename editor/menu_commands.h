// The Edit, View, Text and Database menu handlers.
#pragma once

#include "kit/kit_types.h"

extern char gridAnswer[80];
extern char fontPattern[256];
extern char dataPattern[256];

// Each runs the chosen item of its menu (0 = the first).
void editCommand(int16 item);
void viewCommand(int16 item);
void textCommand(int16 item);
void databaseCommand(int16 item);
void menuCommandsReset(); // the Grid box's answer back to "10"

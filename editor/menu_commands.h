// The Edit, View, Text and Database menu handlers.
#pragma once

#include "kit/kit_types.h"

extern char gridAnswer[80];
extern char fontPattern[256];
extern char dataPattern[256];

void editCommand();
void viewCommand();
void textCommand();
void databaseCommand();
void menuCommandsReset(); // the Grid box's answer back to "10"

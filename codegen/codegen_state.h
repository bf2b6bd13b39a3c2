// What the program writer holds, in one record with its start values, and
// the reset that puts it back.
#pragma once

#include <ctime>

// Where the writer takes the local time; tests install a fixed clock.
using LocalTimeSource = void (*)(std::tm* out);
void readLocalTime(std::tm* out); // the default source

struct CodegenState {
    LocalTimeSource creationTimeSource = readLocalTime;
};

extern CodegenState codegenState;

void codegenReset();

// Writes the form as the Clipper program "test3.prg".
#pragma once

#include <cstdio>
#include <ctime>

// The 24-character creation time with a two-digit day and its line feed.
void formatCreationTime(const std::tm* t, char out[26]);
// Writes the program for the current form to an open stream; 0 = every write succeeded.
int writeClipperText(std::FILE* out, const std::tm* created);
void writeClipperProgram();

// Writes the form as the Clipper program "test3.prg".
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

// The 24-character creation time with a two-digit day and its line feed.
void formatCreationTime(const std::tm* t, char out[26]);
// Writes the program for the current form to an open stream; 0 = every write succeeded.
int writeClipperText(std::FILE* out, const std::tm* created);
void writeClipperProgram();

// A Clipper 5 string expression whose value is exactly text: one literal in the
// first delimiter the text does not hold, or literals joined by " + ".
std::string clipperStringLiteral(const char* text);

// Where writeClipperProgram takes the local time; tests install a fixed clock.
using LocalTimeSource = void (*)(std::tm* out);
extern LocalTimeSource creationTimeSource;
void readLocalTime(std::tm* out); // the default source

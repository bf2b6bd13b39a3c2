// Writes the form as a Clipper program that prints the same page. The writer
// reports how it went; showing that to the user is the File command's.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "editor/form_objects.h"

// How writing the program went.
enum class ProgramWrite : int16 {
    written,
    cannotCreate,      // the file could not be opened for writing
    cannotWrite,       // a write, the flush, the close or the rename failed
    positionNotFinite, // a position to be written is not a number: nothing written
};

// Where the writer takes the local time; tests give a fixed clock.
using LocalTimeSource = void (*)(std::tm* out);
void readLocalTime(std::tm* out); // the host's clock

// The 24-character creation time with a two-digit day and its line feed.
void formatCreationTime(const std::tm* t, char out[26]);
// Writes the program for the form to an open stream; 0 = every write succeeded.
int writeClipperText(std::FILE* out, const Form& form, const std::tm* created);
// Writes the program for the form to fileName, created at the time the clock
// gives. The old file is replaced only once the new one is wholly written; on
// any failure it stays as it was.
ProgramWrite writeClipperProgram(const Form& form, const char* fileName,
                                 LocalTimeSource clock = readLocalTime);

// A Clipper 5 string expression whose value is exactly text: one literal in the
// first delimiter the text does not hold, or literals joined by " + ", with
// CHR(n) for each control byte (line ends, end of file), which no literal can
// carry.
std::string clipperStringLiteral(std::string_view text);

// Writes the form as a Clipper program that prints the same page. The writer
// reports how it went; showing that to the user is the File command's.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

#include "codegen/codegen_state.h"
#include "editor/form_objects.h"

// The file File > Make PRG File writes, in the current directory.
constexpr const char* programFileName = "test3.prg";

// How writing the program went.
enum class ProgramWrite : int16 {
    written,
    cannotCreate,      // the file could not be opened for writing
    cannotWrite,       // a write, the flush, the close or the rename failed
    positionNotFinite, // a position to be written is not a number: nothing written
};

// The 24-character creation time with a two-digit day and its line feed.
void formatCreationTime(const std::tm* t, char out[26]);
// Writes the program for the form (its object list from objects, and its page
// orientation) to an open stream; 0 = every write succeeded.
int writeClipperText(std::FILE* out, const FormObject* objects, int16 pageOrientation,
                     const std::tm* created);
// Writes the program for the form to fileName, created at the time
// creationTimeSource gives. The old file is replaced only once the new one is
// wholly written; on any failure it stays as it was.
ProgramWrite writeClipperProgram(const FormObject* objects, int16 pageOrientation,
                                 const char* fileName);

// A Clipper 5 string expression whose value is exactly text: one literal in the
// first delimiter the text does not hold, or literals joined by " + ", with
// CHR(n) for each control byte (line ends, end of file), which no literal can
// carry.
std::string clipperStringLiteral(const char* text);

// Where writeClipperProgram takes the local time (codegen_state.h).
inline LocalTimeSource& creationTimeSource = codegenState.creationTimeSource;

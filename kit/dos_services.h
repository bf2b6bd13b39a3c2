// The machine services the program was written against: the 18.2 Hz tick
// count, the console (bell, prints, raw key reads), the PC speaker, the border
// colour, the current directory and process exit. The kit implements them over
// the backend, so the SDL window and the headless twin behave alike.
#pragma once

#include "kit/kit_types.h"

uint32 dosTicks();               // BIOS tick count since start (18.2 a second)
void dosSpeakerTone(int16 freq); // on at freq Hz; 0 = off
void dosBell();                  // character 7 to standard output, and a short tone
int16 dosReadKey();              // one byte, no echo, waits; extended keys as 0 then scan
void dosSetBorder(int16 colour); // display border colour register
// Current directory in DOS notation, e.g. C:\HOME\ANNA\FORMS; 0 = ok.
int16 dosGetCwd(char* buffer, int16 size);

// Text of the text-mode screen and of the error stream. Both reach the real
// streams; the headless backend also keeps a copy for tests to read.
void dosPrintOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
void dosPrintErr(const char* format, ...) __attribute__((format(printf, 1, 2)));

[[noreturn]] void dosExit(int status);

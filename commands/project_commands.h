// The project commands that need no window: the program a project makes, its
// printed page, and a project read back from a program. Each takes the whole
// argv (argv[1] its name) and returns the exit status: 0 done, 2 for wrong
// arguments, an input that is not there, cannot be read or is refused, or an
// OUT that is refused; 1 when a file cannot be written.
#pragma once

#include <cstdio>
#include <string>

// `rovavororo make-prg FORM OUT.prg`: the bytes File > Make PRG File writes;
// never over FORM itself (by name or link) nor over any file that reads as a
// project.
int makePrgCommand(int argc, char** argv, std::FILE* out, std::FILE* err);
// `rovavororo print FORM OUT.pdf|OUT.png`: the page the project's program prints.
int printProjectCommand(int argc, char** argv, std::FILE* out, std::FILE* err);
// `rovavororo import PROGRAM FORM`: boxes, lines and texts of a test3.prg into
// a new project; never over an existing FORM.
int importCommand(int argc, char** argv, std::FILE* out, std::FILE* err);

// A project file rather than a program: its first byte that is not blank is
// the brace that opens a JSON object, which no Clipper program starts with.
bool looksLikeProject(const std::string& path);

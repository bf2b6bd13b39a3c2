// Where the program's own files are read from: the title picture and the help
// and about texts. The current directory comes first, then the data
// directories the entry names (the installed share directory, the source
// tree's data/ for a build), so the program works wherever it is started.
#pragma once

#include <string>
#include <vector>

// The directories looked in after the current directory, in order; none until
// the entry sets them, so tests see only the current directory.
void kitSetDataDirectories(std::vector<std::string> directories);
// The path to open for the data file `name`: the name itself when the current
// directory holds it (in DOS notation, any letter case) or no data directory
// does, else the copy in the first data directory that holds it.
std::string kitDataPath(const char* name);
// The data directories of the running executable: `installed` taken relative
// to the executable's directory, and `buildData` when the executable is the
// one in `buildDir` (a program run from its build).
std::vector<std::string> kitProgramDataDirectories(const char* installed, const char* buildDir,
                                                   const char* buildData);

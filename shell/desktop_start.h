// A start from the desktop (`rovavororo --desktop [FILE]`, as the desktop
// entry starts it) always works on a project, so that nothing made there is
// lost: the file given, else the project used last, else a new one in the
// user's documents folder under a name that exists nowhere yet.
#pragma once

#include <string>

// The project to start on; given may be null (none given).
std::string desktopProjectPath(const char* given);
// The project used last, for the next start from the desktop.
void rememberLastProject(const std::string& path);

// `rovavororo thumbnail FORM OUT.png SIZE`: the page the project prints as a
// PNG whose longer side is SIZE pixels, for file managers (the freedesktop
// thumbnailer entry runs it). Status 0 written, 2 for wrong arguments or a
// FORM that cannot be read (OUT then untouched), 1 when OUT cannot be written.
#pragma once

#include <cstdio>

int thumbnailCommand(int argc, char** argv, std::FILE* out, std::FILE* err);

// The file selector's reading of its name field, without drawing anything:
// a drive, a directory or a path typed before the search pattern moves into the
// directory text, and "." and ".." steps are folded away. Both texts are
// 80-byte buffers; nothing is written past them, whatever they hold.
#pragma once

constexpr int pathTextSize = 80; // 79 characters and the terminator

// Moves the drive and directory part of nameText into dirText (replacing the
// drive and directory, the directory, or appended, as the name says) and
// leaves the search pattern in nameText ("*.*" when none). False when the directory
// would grow past 79 characters: dirText then stays as it was and nameText
// keeps only its search pattern.
bool splitPath(char* dirText, char* nameText);
// Removes one "\.." step with the directory before it, or one "\." step;
// false when there is none. A ".." right after the first character stays.
bool removeDotSteps(char* path);

// Reading PROGRAM for the print command: a regular file of a size that any
// page a person designs fits in many times over, read through one descriptor
// so that what was checked is what is read.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <variant>

// 64 MB: a full page of the designer's objects is a few hundred kilobytes.
constexpr std::size_t programSizeLimit = std::size_t{64} << 20;

struct ProgramFile {
    std::string bytes;
    dev_t device = 0; // which file it is, to tell OUT from it
    ino_t inode = 0;
};

// Why PROGRAM was not read: the line for standard error (the path, a colon
// and the reason) and the status the command ends with.
struct ProgramFileFailure {
    std::string message;
    int status = 1;
};

using ProgramFileRead = std::variant<ProgramFile, ProgramFileFailure>;

// Opens without waiting (a FIFO with no writer, a terminal), checks the type
// and the size on the open descriptor, and reads at most programSizeLimit.
ProgramFileRead readProgramFile(const std::string& path);

// True when path names the same file as the program, through a link too.
bool isProgramFile(const std::string& path, const ProgramFile& program);

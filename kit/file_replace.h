// Replacing a whole file so that a failure never leaves it half-written: the
// bytes go to a temporary file beside it, which is renamed over it only when
// every byte and the flush to the disk succeeded. The temporary has no name
// until then where the file system allows it, so a killed write leaves
// nothing; named ones that a killed write left are removed by a later write.
// Only the program's own temporaries are ever removed: hidden files named
// ".rovavororo-" + 16 letters or digits + ".tmp", nothing a person names.
#pragma once

#include <cstddef>

#include "kit/kit_types.h"

enum class FileReplace : int16 {
    replaced,
    cannotCreate, // the file may not be written, or no file can be made beside it
    cannotWrite,  // a write, the flush, the close or the rename failed
};

// A path that is not a plain file (a device, a pipe) is written in place, as
// there is nothing to keep, and opened without waiting: a FIFO that nobody
// reads gives cannotCreate. A link is followed to the file it names. A failure
// leaves the old file untouched and no temporary file behind.
FileReplace replaceFile(const char* path, const char* bytes, size_t size);
// The same with the reason of a failure: the errno of the step that failed.
struct FileReplaceReport {
    FileReplace result = FileReplace::replaced;
    int error = 0;
};
FileReplaceReport replaceFileReporting(const char* path, const char* bytes, size_t size);

// For tests that keep a record of what the program writes: called with every
// file handed to replaceFile, before it is written. Null (the default) = none.
using ReplaceWitness = void (*)(const char* path, const char* bytes, size_t size);
void setReplaceWitness(ReplaceWitness witness);

// For tests of the way taken where the file system has no unnamed files:
// namedOnly takes it everywhere, and afterCreate, when set, is called with the
// named temporary's path between its creation and its lock.
struct ReplaceTestHooks {
    bool namedOnly = false;
    void (*afterCreate)(const char* temporaryPath) = nullptr;
};
void setReplaceTestHooks(const ReplaceTestHooks& hooks);

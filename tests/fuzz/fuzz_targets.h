// The fuzz targets: one entry per reader of outside bytes. Each takes any
// bytes, runs that reader on them and aborts with a message when an
// invariant breaks. libFuzzer calls them from driver/libfuzzer_main.cpp
// (./setup.sh fuzz); the normal test run replays every input kept in
// corpus/<name>/ and regressions/<name>/ through them (replay_test.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name; // also the name of its corpus and regression directories
    FuzzEntry entry;
};

int fuzzPcxPicture(const uint8_t* data, size_t size);
int fuzzDosPaths(const uint8_t* data, size_t size);
int fuzzInputField(const uint8_t* data, size_t size);
int fuzzClipperWriter(const uint8_t* data, size_t size);
int fuzzProgramScript(const uint8_t* data, size_t size);
int fuzzDocumentLines(const uint8_t* data, size_t size);
int fuzzFilePaths(const uint8_t* data, size_t size);
int fuzzPrintProgram(const uint8_t* data, size_t size);
int fuzzPrintCommand(const uint8_t* data, size_t size);
int fuzzHostText(const uint8_t* data, size_t size);
int fuzzKeyTranslation(const uint8_t* data, size_t size);
int fuzzProjectFile(const uint8_t* data, size_t size);
int fuzzHistoryFile(const uint8_t* data, size_t size);
int fuzzProjectEdit(const uint8_t* data, size_t size);
int fuzzProjectLock(const uint8_t* data, size_t size);
int fuzzHostPaths(const uint8_t* data, size_t size);

extern const FuzzTarget fuzzTargets[];
extern const size_t fuzzTargetCount;
const FuzzTarget* findFuzzTarget(const char* name); // nullptr when unknown

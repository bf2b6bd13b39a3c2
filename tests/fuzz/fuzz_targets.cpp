// The table of fuzz targets, shared by the libFuzzer driver and the replay test.
#include "tests/fuzz/fuzz_targets.h"

#include <cstring>

// Ties each target's name to its entry function; lookup takes the first match in row order, so a
// repeated name would hide the later row.
const FuzzTarget fuzzTargets[] = {
    {"pcx_picture", fuzzPcxPicture},       {"dos_paths", fuzzDosPaths},
    {"input_field", fuzzInputField},       {"clipper_writer", fuzzClipperWriter},
    {"program_script", fuzzProgramScript}, {"document_lines", fuzzDocumentLines},
    {"file_paths", fuzzFilePaths},         {"print_program", fuzzPrintProgram},
    {"host_text", fuzzHostText},           {"key_translation", fuzzKeyTranslation},
    {"print_command", fuzzPrintCommand},   {"project_file", fuzzProjectFile},
    {"history_file", fuzzHistoryFile},     {"project_edit", fuzzProjectEdit},
    {"project_lock", fuzzProjectLock},     {"host_paths", fuzzHostPaths},
};
// Counted here because the header declares the array without a bound, so sizeof cannot work in
// other files.
const size_t fuzzTargetCount = sizeof fuzzTargets / sizeof fuzzTargets[0];

// Matches the whole name, case included; the result points into the static table, so callers never
// free it.
const FuzzTarget* findFuzzTarget(const char* name) {
    for (const FuzzTarget& t : fuzzTargets)
        if (std::strcmp(t.name, name) == 0) return &t;
    return nullptr;
}

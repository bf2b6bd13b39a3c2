// Placeholder until the program writer lands.
#include "codegen/clipper_writer.h"

void formatCreationTime(const std::tm*, char out[26]) { out[0] = 0; }
int writeClipperText(std::FILE*, const std::tm*) { return 0; }
void writeClipperProgram() {}

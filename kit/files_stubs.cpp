// Placeholders of the DOS-notation file services until they land.
#include <cstdio>

#include "kit/dos_services.h"
#include "kit/kit.h"

int16 kitFindFiles(const char*, FileEntry*, int16) { return 0; }
int32 kitLoadFile(const char*, char*, int32) { return 0; }
int16 dosGetCwd(char* buffer, int16 size) { std::snprintf(buffer, size, "C:\\"); return 0; }

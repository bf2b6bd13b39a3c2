// Code page 437 to Unicode for the printed page: the kit's table, 0 as a blank.
#include "print/cp437.h"

#include "kit/code_page_437.h"

char32_t cp437ToUnicode(unsigned char byte) {
    return byte == 0 ? U' ' : codePage437[byte];
}

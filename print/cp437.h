// The printer's character set: the bytes of a printed text are code page 437,
// the PC's own, and the page shows each as the Unicode character it stands for.
#pragma once

// The Unicode character of a code page 437 byte; the control bytes 1 to 31 and
// 127 are the PC's pictures (smileys, arrows, the house), 0 is a blank.
char32_t cp437ToUnicode(unsigned char byte);

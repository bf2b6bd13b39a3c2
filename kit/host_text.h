// The host's text (file names and paths, UTF-8) on the screen, whose
// characters are the bytes of code page 437, and typed screen text back as
// the host's. Each byte stands for the character it shows as, so a name
// made only of characters the code page has comes back as it was.
#pragma once

#include <string>
#include <string_view>

// Each character the code page has as its byte; any other character, and
// any byte that is no part of valid UTF-8, as one '?'.
std::string screenText(std::string_view host);
// Each byte as the character it shows as, in UTF-8 (bytes below 128 as they
// are).
std::string hostText(std::string_view screen);
// Whether screenText shows host without a '?' standing for something else.
bool shownExactly(std::string_view host);

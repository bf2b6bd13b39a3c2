// A text of the form (code page 437 bytes) as the project file stores it:
// each byte as the Unicode character it shows as, in UTF-8, so that the file
// reads well in any editor; and back again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::string textToUtf8(std::string_view bytes);
// The code page 437 bytes of valid UTF-8 text; none when a character has no
// byte (offset then says which byte of the UTF-8 starts it).
std::optional<std::string> textFromUtf8(std::string_view utf8, std::size_t* offset = nullptr);

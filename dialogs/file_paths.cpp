// Path parsing of the file selector's name field; see file_paths.h.
#include "dialogs/file_paths.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t mostChars = pathTextSize - 1;

// A buffer's text, as far as the buffer goes.
std::string textOf(const char* buffer) {
    const void* end = std::memchr(buffer, '\0', mostChars);
    const std::size_t n = end ? static_cast<const char*>(end) - buffer : mostChars;
    return std::string(buffer, n);
}

void store(char* buffer, const std::string& text) {
    const std::size_t n = text.size() < mostChars ? text.size() : mostChars;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

std::string capitals(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

bool removeDotSteps(char* path) {
    if (path[0] == '\0') return false;
    char* prev = path;
    for (char* p = path + 1; *p != '\0'; ++p) {
        if (*p != '\\') continue;
        if (p[1] == '.' && p[2] == '.' && p[3] == '\\') {
            std::memmove(prev, p + 3, std::strlen(p + 3) + 1);
            return true;
        }
        if (p[1] == '.' && p[2] == '\\') {
            std::memmove(p, p + 2, std::strlen(p + 2) + 1);
            return true;
        }
        prev = p;
    }
    return false;
}

bool splitPath(char* dirText, char* nameText) {
    std::string dir = textOf(dirText);
    std::string name = textOf(nameText);
    if (dir.empty() || dir.back() != '\\') dir += '\\';

    const std::size_t p = name.find_last_of("\\:");
    if (p != std::string::npos) {
        std::size_t target = dir.size(); // a relative path is appended
        if (name.size() >= 2 && name[1] == ':')
            target = 0; // drive and directory replaced
        else if (name[0] == '\\')
            target = dir.size() < 2 ? dir.size() : 2; // the drive stays
        dir = dir.substr(0, target) + capitals(name.substr(0, p + 1));
        name = name.substr(p + 1);
    }
    if (name.empty()) name = "*.*";
    if (name[0] == '.') {
        if (name.size() >= 2 && name[1] == '.') dir += "..\\";
        name = "*.*";
    }

    // Folded in a buffer of its own: a ".." step may bring a long path back
    // within bounds.
    std::string folded = dir;
    if (folded.size() > 2) {
        folded.push_back('\0');
        while (removeDotSteps(&folded[2])) {
        }
        folded.resize(std::strlen(folded.c_str()));
    }

    store(nameText, name);
    if (folded.size() > mostChars) {
        store(dirText, textOf(dirText)); // as it was, and terminated
        return false;
    }
    store(dirText, folded);
    return true;
}

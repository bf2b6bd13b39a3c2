// 8.3 names and aliases of host names. An alias is the name's first
// characters, "~" and a number (LONGNA~1.TXT, LONGN~10.TXT, ... A~100000.TXT);
// the number is the lowest that makes the name unique, as DOS hands them out.
#include "kit/dos_names.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

// Characters DOS accepts in a file name besides letters and digits.
bool dosNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || u <= 0x20) return false;
    if (std::isalnum(u)) return true;
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// The characters of a host name part that DOS can hold: capitals, blanks and
// dots dropped, anything else as '_' (a multi-byte character as one '_').
std::string cleanPart(const std::string& part, size_t limit) {
    std::string out;
    for (char c : part) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (out.size() >= limit) break;
        if (c == ' ' || c == '.') continue;
        if (u >= 0x80 && u < 0xC0) continue; // continuation byte of a UTF-8 character
        out += dosNameChar(c) ? upperDos(c) : '_';
    }
    return out;
}

std::string withExtension(std::string name, const std::string& ext) {
    if (!ext.empty()) name += "." + ext;
    return name;
}

// Past 999,999 aliases of one first letter and extension: "~" and seven
// base-36 digits, a form no numbered alias takes (those have a character
// before the "~").
constexpr uint64_t spareCount = 78364164096ull; // 36^7
std::string spareName(uint64_t n) {
    std::string digits(7, '0');
    for (int i = 6; i >= 0; --i, n /= 36)
        digits[static_cast<size_t>(i)] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36];
    return "~" + digits;
}

} // namespace

char upperDos(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string upperDos(std::string s) {
    for (char& c : s)
        c = upperDos(c);
    return s;
}

bool validShortName(const std::string& name) {
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false; // "NAME." is not a DOS name
    for (char c : base)
        if (!dosNameChar(c)) return false;
    for (char c : ext)
        if (!dosNameChar(c)) return false;
    return true;
}

void assignDosNames(std::vector<HostEntry>& entries) {
    std::unordered_set<std::string> taken;
    taken.reserve(entries.size() * 2);
    for (HostEntry& e : entries) {
        if (!validShortName(e.hostName)) continue;
        std::string name = upperDos(e.hostName);
        if (taken.count(name) != 0) continue; // a second spelling of the same capitals
        e.dosName = name;
        taken.insert(std::move(name));
    }

    // For each alias form (prefix, number of digits, extension) the next number
    // to try: every lower number of that form is taken already, so each
    // candidate is tried once and the pass stays linear however many collide.
    std::unordered_map<std::string, uint32_t> nextNumber;
    std::unordered_map<std::string, uint64_t> nextSpare; // by extension
    for (HostEntry& e : entries) {
        if (!e.dosName.empty()) continue;
        std::string stem = e.hostName;
        const size_t lead = stem.find_first_not_of('.');
        stem.erase(0, lead == std::string::npos ? stem.size() : lead);
        const size_t dot = stem.rfind('.');
        std::string base = cleanPart(stem.substr(0, dot), 8);
        const std::string ext = dot == std::string::npos ? "" : cleanPart(stem.substr(dot + 1), 3);
        if (base.empty()) base = "_";

        uint32_t low = 1, high = 9;
        for (size_t digits = 1; digits <= 6 && e.dosName.empty();
             ++digits, low = high + 1, high = high * 10 + 9) {
            const std::string prefix = base.substr(0, 8 - (digits + 1));
            uint32_t& n = nextNumber[std::to_string(digits) + "\n" + prefix + "\n" + ext];
            if (n == 0) n = low;
            for (; n <= high; ++n) {
                std::string name = withExtension(prefix + "~" + std::to_string(n), ext);
                if (taken.insert(name).second) {
                    e.dosName = std::move(name);
                    ++n;
                    break;
                }
            }
        }
        for (uint64_t& n = nextSpare[ext]; e.dosName.empty() && n < spareCount; ++n) {
            std::string name = withExtension(spareName(n), ext);
            if (taken.insert(name).second) e.dosName = std::move(name);
        }
    }
}

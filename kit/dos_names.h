// 8.3 names for the names of a host directory: a name DOS can hold is shown in
// capitals, any other gets a short alias (LONGNA~1.TXT) that resolves back.
#pragma once

#include <string>
#include <vector>

struct HostEntry {
    std::string hostName;
    std::string dosName; // empty: no DOS name could be given
};

char upperDos(char c);
std::string upperDos(std::string s);

// 1 to 8 characters, optionally a dot and 1 to 3 more, all of them characters
// DOS accepts in a name (any case).
bool validShortName(const std::string& name);

// Gives every entry its DOS name in one pass. Entries must be sorted by host
// name: aliases are handed out in that order, so they stay the same while the
// directory does not change.
void assignDosNames(std::vector<HostEntry>& entries);

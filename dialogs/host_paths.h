// The reading of the host names selector's name field, on host paths
// (UTF-8, "/" between the parts): a typed path moves the directory (absolute
// or below the one shown), a pattern chooses the files listed, anything else
// names the file. "." and ".." steps are folded away by the text, as the
// directory line shows them.
#pragma once

#include <string>

// The parts of what was typed, before the file system is asked.
struct TypedPath {
    std::string dir;  // absolute and folded, ending in "/"
    std::string last; // after the last "/": a pattern, a name, or empty
};
// typed (host text) read against dir (absolute, ending in "/").
TypedPath splitTypedPath(const std::string& dir, const std::string& typed);
// An absolute path with its "." and ".." steps and repeated "/" folded away;
// the root's ".." is the root. Ends in "/" if it did.
std::string foldHostPath(const std::string& path);

bool hasHostWildcard(const std::string& name);
// Shell-style "*", "?" and "[...]" matching, capitals and small letters
// alike.
bool matchesHostPattern(const std::string& pattern, const std::string& name);

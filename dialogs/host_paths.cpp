// Host path parsing of the host names selector; see host_paths.h.
#include "dialogs/host_paths.h"

#include <fnmatch.h>

#include <vector>

// Splits at each "/" and keeps the surviving parts as a stack, so "/a/./b/../c" leaves a and c and
// gives "/a/c".
std::string foldHostPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    // Judged on the original text, because the parts no longer show how it ended: "/a/b/.." must
    // give "/a/", not "/a".
    const bool dirLike = path.empty() || path.back() == '/' || path.ends_with("/.") ||
                         path.ends_with("/..") || path == "." || path == "..";
    if (out.empty() || dirLike) out += "/";
    return out;
}

TypedPath splitTypedPath(const std::string& dir, const std::string& typed) {
    const std::size_t slash = typed.rfind('/');
    std::string head = slash == std::string::npos ? "" : typed.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? typed : typed.substr(slash + 1);
    // A final dot step names a directory even without a slash: ".." typed in "/a/b/" gives dir
    // "/a/" and an empty last.
    if (last == "." || last == "..") {
        head += last + "/";
        last.clear();
    }
    // dir must end in "/" since head is simply appended; an empty head leaves the directory
    // unchanged.
    const std::string absolute = !head.empty() && head[0] == '/' ? head : dir + head;
    return {foldHostPath(absolute), last};
}

bool hasHostWildcard(const std::string& name) {
    return name.find_first_of("*?[") != std::string::npos;
}

// Without FNM_PERIOD, "*" also matches names that begin with a dot. An fnmatch error counts as no
// match.
bool matchesHostPattern(const std::string& pattern, const std::string& name) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// JSON parsed into nlohmann's tree together with where each value starts, so
// that a reader can say where a value it refuses stands. nlohmann's own SAX
// events carry no position: the text is fed through an iterator that counts
// the bytes the lexer has taken, and each value's start is the first byte
// after the previous event that is not blank, ':' or ','.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

struct PositionedJson {
    bool parsed = false;
    nlohmann::json root;
    // Byte offsets of value starts by JSON pointer ("" the root,
    // "/objects/0/left"), for values no deeper than positionDepth.
    std::unordered_map<std::string, std::size_t> starts;
    // When not parsed: the offset of the offending byte and nlohmann's words.
    std::size_t errorOffset = 0;
    std::string error;
};

constexpr std::size_t positionDepth = 3;

// What the reader expects where, told as the parse goes, so that nothing it
// would refuse is built into the tree: each hook gives its refusal, or none.
// From the first refusal on nothing more is built, though the parse goes on,
// so that a syntax error or a depth past the limit later on still comes first.
// Pointers are as in starts; a key's is the object's it is in.
struct JsonShape {
    std::function<std::optional<std::string>(const std::string& object, const std::string& name)>
        key;
    // kind: '[' or '{' for a list or an object, 0 for any other value.
    std::function<std::optional<std::string>(const std::string& pointer, char kind)> value;
    std::function<std::optional<std::string>(const std::string& object,
                                             const std::vector<std::string>& names)>
        endObject;
};

// depthLimit: arrays and objects nested deeper are refused as an error. A key
// given twice in one object is refused ("\"x\" given twice") at the second.
PositionedJson parsePositioned(std::string_view text, int depthLimit, const JsonShape& shape = {});

// Line and column (both from 1, the column in bytes) of an offset.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t offset);

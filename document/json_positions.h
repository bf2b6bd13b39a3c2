// JSON parsed into nlohmann's tree together with where each value starts, so
// that a reader can say where a value it refuses stands. nlohmann's own SAX
// events carry no position: the text is fed through an iterator that counts
// the bytes the lexer has taken, and each value's start is the first byte
// after the previous event that is not blank, ':' or ','.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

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

// depthLimit: arrays and objects nested deeper are refused as an error.
PositionedJson parsePositioned(std::string_view text, int depthLimit);

// Line and column (both from 1, the column in bytes) of an offset.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t offset);

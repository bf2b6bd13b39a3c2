// What a project file may hold, in one place: the reader refuses a value by
// these checks, with these words, and the writer refuses a form that breaks
// one of them, so that whatever is written reads back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/form_objects.h"

constexpr std::size_t projectSizeLimit = 64u << 20;

// "larger than 64 MB"
std::string tooLargeMessage();
// "left is out of range": a float field whose number does not fit (numberFits).
std::string outOfRangeMessage(std::string_view field);
// "lineStyle must be from 0 to 11"
std::string rangeMessage(std::string_view field, long long low, long long high);
// "kind must be \"box\", \"circle\", \"line\" or \"text\""
std::string choiceMessage(std::string_view field, const char* const* names, int count);
// "text is longer than 199 characters"
std::string textTooLongMessage();

// The whole numbers' ranges.
constexpr long long lineStyleHigh = static_cast<long long>(LineStyle::pen8);
constexpr long long fontHigh = 2; // fontMetrics' last index
static_assert(fontHigh + 1 == std::size(fontMetrics));

// What the reader would refuse in the form, as "object 3: left is out of
// range" (counted from 1); none when every value reads back.
std::optional<std::string> unwritable(const Form& form);

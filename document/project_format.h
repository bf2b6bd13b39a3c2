// The project file: the form as readable, versioned JSON. One object a form
// object, in drawing order, with every field the form keeps; numbers written
// so that reading them back gives the same float bits.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "editor/form_objects.h"

constexpr const char* projectFormatName = "rovavororo-project";
constexpr int projectFormatVersion = 1;
// The extension the file selector offers and the desktop knows.
constexpr const char* projectExtension = ".rvf";

// The words the file uses for the kinds (box = 1 ... text = 4) and orientations.
inline constexpr std::array<const char*, 4> kindNames = {"box", "circle", "line", "text"};
inline constexpr std::array<const char*, 2> orientationNames = {"landscape", "portrait"};
// The fields of the file and of each object, in the order they are written.
inline constexpr std::array<std::string_view, 4> rootFields = {"format", "version", "orientation",
                                                               "objects"};
inline constexpr std::array<std::string_view, 12> objectFields = {
    "kind", "left", "top",  "right",        "bottom",    "lineStyle",
    "fill", "text", "font", "charsPerInch", "pointSize", "emphasis"};

// The whole file, ending in a line feed. The selection is not kept.
std::string writeProjectText(const Form& form);

// The double written for a float: the shortest decimal that gives it back,
// unless going through double would round it to another float.
double projectNumber(float value);

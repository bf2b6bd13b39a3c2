// Writing the project file through nlohmann-json, which prints each double
// in the shortest form that reads back as the same double.
#include "document/project_format.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "document/project_text.h"

namespace {

nlohmann::ordered_json objectJson(const FormObject& o) {
    nlohmann::ordered_json j;
    const auto kind = static_cast<int>(o.kind);
    j["kind"] = kind >= 1 && kind <= 4 ? nlohmann::ordered_json(kindNames[kind - 1])
                                       : nlohmann::ordered_json(kind);
    j["left"] = projectNumber(o.left);
    j["top"] = projectNumber(o.top);
    j["right"] = projectNumber(o.right);
    j["bottom"] = projectNumber(o.bottom);
    j["lineStyle"] = static_cast<int>(o.lineStyle);
    j["fill"] = static_cast<int>(o.fillKind);
    j["text"] = textToUtf8(o.text);
    j["font"] = o.fontIndex;
    j["charsPerInch"] = projectNumber(o.charsPerInch);
    j["pointSize"] = projectNumber(o.pointSize);
    j["emphasis"] = o.emphasis;
    return j;
}

} // namespace

double projectNumber(float value) {
    // "0.1" is nicer to read than 0.100000001490116; both give the same float.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    double shortest = 0;
    std::from_chars(digits, end, shortest);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::string writeProjectText(const Form& form) {
    nlohmann::ordered_json j;
    j["format"] = projectFormatName;
    j["version"] = projectFormatVersion;
    j["orientation"] =
        form.orientation == Orientation::landscape ? orientationNames[0] : orientationNames[1];
    j["objects"] = nlohmann::ordered_json::array();
    for (const FormObject& o : form.objects)
        j["objects"].push_back(objectJson(o));
    // Bytes that are not UTF-8 cannot occur: every text went through textToUtf8.
    return j.dump(2) + "\n";
}

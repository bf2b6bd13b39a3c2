// The writer of earlier versions, kept as it was.
#include "tests/document/project_tree_writer.h"

#include <nlohmann/json.hpp>

#include "document/project_format.h"
#include "document/project_text.h"

namespace {

// The ordered tree keeps fields in the order they are first assigned, so the order of these lines
// is the order in the file. Moving one changes the bytes.
nlohmann::ordered_json treeObject(const FormObject& o) {
    nlohmann::ordered_json j;
    const auto kind = static_cast<int>(o.kind);
    // Kinds count from 1 and the names from 0, so kind 4 takes kindNames[3]. Any other kind, such
    // as 5, is kept as a plain number.
    j["kind"] = kind >= 1 && kind <= 4 ? nlohmann::ordered_json(kindNames[kind - 1])
                                       : nlohmann::ordered_json(kind);
    j["left"] = projectNumber(o.left);
    j["top"] = projectNumber(o.top);
    j["right"] = projectNumber(o.right);
    j["bottom"] = projectNumber(o.bottom);
    j["lineStyle"] = static_cast<int>(o.lineStyle);
    j["fill"] = static_cast<int>(o.fillKind);
    // Converted first because dump throws on a string that is not valid UTF-8.
    j["text"] = textToUtf8(o.text);
    j["font"] = o.fontIndex;
    j["charsPerInch"] = projectNumber(o.charsPerInch);
    j["pointSize"] = projectNumber(o.pointSize);
    j["emphasis"] = o.emphasis;
    return j;
}

} // namespace

std::string treeProjectText(const Form& form) {
    nlohmann::ordered_json j;
    j["format"] = projectFormatName;
    j["version"] = projectFormatVersion;
    j["orientation"] =
        form.orientation == Orientation::landscape ? orientationNames[0] : orientationNames[1];
    // Set even when there are no objects, so that an empty form gives an empty list and not a
    // missing field.
    j["objects"] = nlohmann::ordered_json::array();
    for (const FormObject& o : form.objects)
        j["objects"].push_back(treeObject(o));
    // dump ends at the closing brace, so the last line break is added here.
    return j.dump(2) + "\n";
}

/*
 * Words the refusals and checks a form against the file's limits before it is written. The checks
 * stop at the first value that breaks a limit: the orientation is looked at first, then the
 * objects in drawing order, each field by field. An object's refusal comes back without saying
 * which object it is, and unwritable puts the position in front.
 */
#include "document/project_limits.h"

#include <limits>

#include "document/project_format.h"

std::string tooLargeMessage() {
    // The shift turns bytes into whole megabytes: 64u << 20 is 67108864, and >> 20 gives 64 again.
    return "larger than " + std::to_string(projectSizeLimit >> 20) + " MB";
}

std::string outOfRangeMessage(std::string_view field) {
    return std::string(field) + " is out of range";
}

std::string rangeMessage(std::string_view field, long long low, long long high) {
    return std::string(field) + " must be from " + std::to_string(low) + " to " +
           std::to_string(high);
}

std::string choiceMessage(std::string_view field, const char* const* names, int count) {
    std::string choices;
    // The first name gets no joiner, even when it is also the last; with two names, i = 1 is the
    // last and gets " or ".
    for (int i = 0; i < count; ++i)
        choices += std::string(i == 0           ? ""
                               : i + 1 == count ? " or "
                                                : ", ") +
                   "\"" + names[i] + "\"";
    return std::string(field) + " must be " + choices;
}

std::string textTooLongMessage() {
    return "text is longer than " + std::to_string(textLimit) + " characters";
}

namespace {

std::optional<std::string> objectRefusal(const FormObject& o) {
    // Kinds count from 1 while kindNames counts from 0, so with four names 0 and 5 are both
    // refused.
    const auto kind = static_cast<int>(o.kind);
    if (kind < 1 || kind > static_cast<int>(kindNames.size()))
        return choiceMessage("kind", kindNames.data(), static_cast<int>(kindNames.size()));
    const std::pair<const char*, float> numbers[] = {{"left", o.left},
                                                     {"top", o.top},
                                                     {"right", o.right},
                                                     {"bottom", o.bottom},
                                                     {"charsPerInch", o.charsPerInch},
                                                     {"pointSize", o.pointSize}};
    // The table's order decides which field is named: if left and pointSize are both out of range,
    // only left is reported.
    for (const auto& [name, value] : numbers)
        if (!numberFits(value)) return outOfRangeMessage(name);
    const auto lineStyle = static_cast<long long>(o.lineStyle);
    if (lineStyle < 0 || lineStyle > lineStyleHigh)
        return rangeMessage("lineStyle", 0, lineStyleHigh);
    if (o.fontIndex < 0 || o.fontIndex > fontHigh) return rangeMessage("font", 0, fontHigh);
    // Every byte has its character in the code page, so only the length can be wrong.
    if (o.text.size() > static_cast<std::size_t>(textLimit)) return textTooLongMessage();
    return std::nullopt;
}

} // namespace

std::optional<std::string> unwritable(const Form& form) {
    if (form.orientation != Orientation::landscape && form.orientation != Orientation::portrait)
        return choiceMessage("orientation", orientationNames.data(),
                             static_cast<int>(orientationNames.size()));
    for (std::size_t i = 0; i < form.objects.size(); ++i)
        if (std::optional<std::string> why = objectRefusal(form.objects[i]))
            return "object " + std::to_string(i + 1) + ": " + *why;
    return std::nullopt;
}

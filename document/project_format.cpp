// Writing the project file as text appended to one buffer, laid out as
// nlohmann-json's dump(2) lays it out (the files of earlier versions were
// written through its tree, and the tests keep that writer to compare), with
// each double in its shortest form that reads back as the same double.
#include "document/project_format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "document/project_text.h"

namespace {

// A double as nlohmann-json prints it: null when not finite (never read back).
void appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[64];
    out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
}

void appendWhole(std::string& out, int value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// UTF-8 in quotes, escaped as nlohmann-json escapes it when it may keep
// characters past ASCII: the short escapes, other control bytes as \u00xx.
void appendString(std::string& out, std::string_view utf8) {
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(utf8, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            out.append(escaped, sizeof escaped);
        }
        }
    }
    out.append(utf8, plain);
    out += '"';
}

void appendObject(std::string& out, const FormObject& o) {
    out += "    {\n      \"kind\": ";
    const auto kind = static_cast<int>(o.kind);
    if (kind >= 1 && kind <= 4)
        appendString(out, kindNames[kind - 1]);
    else
        appendWhole(out, kind);
    out += ",\n      \"left\": ";
    appendNumber(out, projectNumber(o.left));
    out += ",\n      \"top\": ";
    appendNumber(out, projectNumber(o.top));
    out += ",\n      \"right\": ";
    appendNumber(out, projectNumber(o.right));
    out += ",\n      \"bottom\": ";
    appendNumber(out, projectNumber(o.bottom));
    out += ",\n      \"lineStyle\": ";
    appendWhole(out, static_cast<int>(o.lineStyle));
    out += ",\n      \"fill\": ";
    appendWhole(out, static_cast<int>(o.fillKind));
    out += ",\n      \"text\": ";
    appendString(out, textToUtf8(o.text));
    out += ",\n      \"font\": ";
    appendWhole(out, o.fontIndex);
    out += ",\n      \"charsPerInch\": ";
    appendNumber(out, projectNumber(o.charsPerInch));
    out += ",\n      \"pointSize\": ";
    appendNumber(out, projectNumber(o.pointSize));
    out +=
        o.emphasis ? ",\n      \"emphasis\": true\n    }" : ",\n      \"emphasis\": false\n    }";
}

} // namespace

double projectNumber(float value) {
    // "0.1" is nicer to read than 0.100000001490116; both give the same float.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    double shortest = 0;
    std::from_chars(digits, end, shortest);
    // The largest float's shortest decimal, 3.4028235e+38, lies past it as a
    // double, where the reader refuses it: that one keeps its exact double.
    return static_cast<float>(shortest) == value &&
                   std::fabs(shortest) <= std::numeric_limits<float>::max()
               ? shortest
               : static_cast<double>(value);
}

std::string writeProjectText(const Form& form) {
    // At most: an object's 235 bytes of names and punctuation, six numbers of
    // up to 24 characters, 26 for the kind and the three whole numbers, and
    // six for each byte of text (\u0000); so the buffer never grows.
    std::size_t size = 128;
    for (const FormObject& o : form.objects)
        size += 235 + 6 * 24 + 26 + 6 * o.text.size();
    std::string out;
    out.reserve(size);
    out += "{\n  \"format\": ";
    appendString(out, projectFormatName);
    out += ",\n  \"version\": ";
    appendWhole(out, projectFormatVersion);
    out += ",\n  \"orientation\": ";
    appendString(out, form.orientation == Orientation::landscape ? orientationNames[0]
                                                                 : orientationNames[1]);
    out += ",\n  \"objects\": ";
    if (form.objects.empty()) {
        out += "[]";
    } else {
        out += "[\n";
        for (std::size_t i = 0; i < form.objects.size(); ++i) {
            if (i > 0) out += ",\n";
            appendObject(out, form.objects[i]);
        }
        out += "\n  ]";
    }
    // Bytes that are not UTF-8 cannot occur: every text went through textToUtf8.
    out += "\n}\n";
    return out;
}

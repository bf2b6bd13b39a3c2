// The checks of a parsed project, each refusal pointing at the value it is
// about (at the enclosing object's brace for a field that is missing).
#include "document/project_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "document/json_positions.h"
#include "document/project_format.h"
#include "document/project_plain_reader.h"
#include "document/project_text.h"

namespace {

using nlohmann::json;

// Reads at least this large give their memory back.
constexpr std::size_t trimAfter = 1u << 20;

// What is wrong and the byte offset in the text where it stands; the offset becomes a line and
// column later, in failedAt.
struct Refusal {
    std::size_t offset = 0;
    std::string message;
};

// Looks up and checks values in the parsed tree. A failed check returns an empty result and leaves
// its reason in refusal, so a caller may run several checks in a row and test refusal once at the
// end.
class Checker {
  public:
    explicit Checker(const PositionedJson& parsed) : parsed_(parsed) {}

    // Holds the first refusal. readPositionedProject dereferences it whenever readForm returns
    // none, so every path that gives up must have called refuse before.
    std::optional<Refusal> refusal;

    // The member name of the object at pointer; null (and a refusal) when missing.
    const json* member(const json& object, const std::string& pointer, const char* name) {
        // The pointer handed back leads into the parsed tree itself, so it is good only as long as
        // that tree lives.
        const auto it = object.find(name);
        if (it != object.end()) return &*it;
        refuse(pointer, std::string("\"") + name + "\" is missing");
        return nullptr;
    }
    void refuse(const std::string& pointer, std::string message) {
        // The first refusal wins and later ones are dropped, so the order in which fields are
        // checked decides which of several faults is reported.
        if (refusal) return;
        // The lookup is by the exact string, such as "/objects/2/left". A pointer with no recorded
        // start falls back to offset 0, the beginning of the text.
        const auto it = parsed_.starts.find(pointer);
        refusal = Refusal{it == parsed_.starts.end() ? 0 : it->second, std::move(message)};
    }

    std::optional<float> number(const json& object, const std::string& pointer, const char* name) {
        const json* v = member(object, pointer, name);
        if (v == nullptr) return std::nullopt;
        const std::string at = pointer + "/" + name;
        // Whole numbers pass as well as fractions: 3 and 3.0 are both taken.
        if (!v->is_number())
            return refuse(at, std::string(name) + " must be a number"), std::nullopt;
        const double d = v->get<double>();
        // Tested while still a double, because converting a value beyond float's range is
        // undefined: 1e39 is refused here, float ending near 3.4e38. A NaN compares false with the
        // maximum, so it needs the isfinite test.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return refuse(at, std::string(name) + " is out of range"), std::nullopt;
        return static_cast<float>(d);
    }

    std::optional<long long> whole(const json& object, const std::string& pointer, const char* name,
                                   long long low, long long high) {
        const json* v = member(object, pointer, name);
        if (v == nullptr) return std::nullopt;
        const std::string at = pointer + "/" + name;
        // This goes by how the number is written, not by its value: 2 passes, 2.0 is refused.
        if (!v->is_number_integer())
            return refuse(at, std::string(name) + " must be a whole number"), std::nullopt;
        // An unsigned value past long long's range would turn negative when converted:
        // 18446744073709551615 would become -1, which the range of fill allows. Such a value is
        // replaced by high + 1, which the range test refuses. This needs high to be at least 0 and
        // below the largest long long.
        const bool big = v->is_number_unsigned() && v->get<json::number_unsigned_t>() >
                                                        static_cast<json::number_unsigned_t>(high);
        const long long n = big ? high + 1 : v->get<long long>();
        if (n < low || n > high)
            return refuse(at, std::string(name) + " must be from " + std::to_string(low) + " to " +
                                  std::to_string(high)),
                   std::nullopt;
        return n;
    }

    // The index of the word v is among names, refusing anything else.
    std::optional<int> word(const json& object, const std::string& pointer, const char* name,
                            const char* const* names, int count) {
        const json* v = member(object, pointer, name);
        if (v == nullptr) return std::nullopt;
        // The match is exact, case included. A value that is not a string falls through to the
        // same message as an unknown word.
        if (v->is_string())
            for (int i = 0; i < count; ++i)
                if (v->get_ref<const std::string&>() == names[i]) return i;
        // Lists the words for the message: three names give "a", "b" or "c", and two give "a" or
        // "b".
        std::string choices;
        for (int i = 0; i < count; ++i)
            choices += std::string(i == 0           ? ""
                                   : i + 1 == count ? " or "
                                                    : ", ") +
                       "\"" + names[i] + "\"";
        refuse(pointer + "/" + name, std::string(name) + " must be " + choices);
        return std::nullopt;
    }

  private:
    // A reference, not a copy: the parsed project must outlive the checker.
    const PositionedJson& parsed_;
};

// Reads one object of the list, at being its pointer. All twelve fields are looked up before the
// first test of refusal, so a missing text is reported ahead of, say, an emphasis of the wrong
// type.
std::optional<FormObject> readObject(Checker& c, const json& j, const std::string& at) {
    if (!j.is_object()) return c.refuse(at, "an object must be a JSON object {...}"), std::nullopt;
    FormObject o;
    const auto kind = c.word(j, at, "kind", kindNames.data(), static_cast<int>(kindNames.size()));
    const auto left = c.number(j, at, "left");
    const auto top = c.number(j, at, "top");
    const auto right = c.number(j, at, "right");
    const auto bottom = c.number(j, at, "bottom");
    const auto lineStyle = c.whole(j, at, "lineStyle", 0, static_cast<int>(LineStyle::pen8));
    // The bounds are those of int16, so a number is taken here whether or not FillKind has a name
    // for it.
    const auto fill = c.whole(j, at, "fill", std::numeric_limits<int16>::min(),
                              std::numeric_limits<int16>::max());
    const json* text = c.member(j, at, "text");
    // The largest index allowed is the last entry of fontMetrics, so a font taken here can index
    // that table.
    const auto font = c.whole(j, at, "font", 0, std::size(fontMetrics) - 1);
    const auto cpi = c.number(j, at, "charsPerInch");
    const auto points = c.number(j, at, "pointSize");
    const json* emphasis = c.member(j, at, "emphasis");
    // Past this point every optional above holds a value and both pointers are set; the
    // dereferences below rely on it.
    if (c.refusal) return std::nullopt;
    if (!text->is_string()) return c.refuse(at + "/text", "text must be a string"), std::nullopt;
    std::optional<std::string> bytes = textFromUtf8(text->get_ref<const std::string&>());
    if (!bytes)
        return c.refuse(at + "/text", "text holds a character that is not in code page 437"),
               std::nullopt;
    // Counted after the conversion, where a character is one byte: é takes two bytes in the file's
    // UTF-8 but counts once.
    if (bytes->size() > static_cast<std::size_t>(textLimit))
        return c.refuse(at + "/text",
                        "text is longer than " + std::to_string(textLimit) + " characters"),
               std::nullopt;
    if (!emphasis->is_boolean())
        return c.refuse(at + "/emphasis", "emphasis must be true or false"), std::nullopt;
    // word gives an index from 0 while the kinds are numbered from 1, so the first name, index 0,
    // becomes kind 1. The order of kindNames must follow ObjectKind.
    o.kind = static_cast<ObjectKind>(*kind + 1);
    o.left = *left;
    o.top = *top;
    o.right = *right;
    o.bottom = *bottom;
    o.lineStyle = static_cast<LineStyle>(*lineStyle);
    o.fillKind = static_cast<FillKind>(*fill);
    o.text = std::move(*bytes);
    o.fontIndex = static_cast<int16>(*font);
    o.charsPerInch = *cpi;
    o.pointSize = *points;
    o.emphasis = emphasis->get<bool>();
    return o;
}

// Checks format first and version second, so that a foreign or newer file is refused as such and
// not for some field it lacks or writes differently. The first refusal ends the reading; no
// partial form is returned.
std::optional<Form> readForm(Checker& c, const json& root) {
    if (!root.is_object())
        return c.refuse("", "not a project file: it holds no JSON object"), std::nullopt;
    const json* format = c.member(root, "", "format");
    if (format == nullptr) return std::nullopt;
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!format->is_string() || format->get_ref<const std::string&>() != projectFormatName)
        return c.refuse("/format", std::string("not a project file: format is not \"") +
                                       projectFormatName + "\""),
               std::nullopt;
    // A version of 0 or less is refused by this range; a larger one than this program knows passes
    // it and gets its own message below.
    const auto version = c.whole(root, "", "version", 1, std::numeric_limits<int>::max());
    if (!version) return std::nullopt;
    if (*version > projectFormatVersion)
        return c.refuse("/version", "made by a newer program: format version " +
                                        std::to_string(*version) + ", this one reads version " +
                                        std::to_string(projectFormatVersion)),
               std::nullopt;
    Form form;
    const auto orientation = c.word(root, "", "orientation", orientationNames.data(),
                                    static_cast<int>(orientationNames.size()));
    if (!orientation) return std::nullopt;
    // Relies on landscape being the first of orientationNames.
    form.orientation = *orientation == 0 ? Orientation::landscape : Orientation::portrait;
    const json* objects = c.member(root, "", "objects");
    if (objects == nullptr) return std::nullopt;
    if (!objects->is_array())
        return c.refuse("/objects", "objects must be a list [...]"), std::nullopt;
    form.objects.reserve(objects->size());
    // The objects keep the order of the list, and an empty list gives a form without objects.
    for (std::size_t i = 0; i < objects->size(); ++i) {
        auto o = readObject(c, (*objects)[i], "/objects/" + std::to_string(i));
        if (!o) return std::nullopt;
        form.objects.push_back(std::move(*o));
    }
    return form;
}

// The offset must count bytes in this same text, since the line and column are worked out from it.
ProjectRead failedAt(std::string_view text, std::size_t offset, std::string message) {
    const TextPosition p = positionOf(text, offset);
    return {std::nullopt, {p.line, p.column, std::move(message)}};
}

} // namespace

ProjectRead readProjectText(std::string_view bytes) {
    if (bytes.size() > projectSizeLimit)
        return {std::nullopt,
                {0, 0, "larger than " + std::to_string(projectSizeLimit >> 20) + " MB"}};
    if (std::optional<Form> form = readPlainProject(bytes)) return {std::move(form), {}};
    return readPositionedProject(bytes);
}

ProjectRead readPositionedProject(std::string_view bytes) {
    const PositionedJson parsed = parsePositioned(bytes, projectDepthLimit);
    if (!parsed.parsed) return failedAt(bytes, parsed.errorOffset, parsed.error);
    // The checker refers to parsed, which therefore stays in this scope until the refusal has been
    // turned into a position.
    Checker checker(parsed);
    std::optional<Form> form = readForm(checker, parsed.root);
    if (!form) return failedAt(bytes, checker.refusal->offset, checker.refusal->message);
    return {std::move(form), {}};
}

// Only a missing file gives exists = false. Other failures give exists = true with a message, so
// that an unreadable project is not mistaken for a new one.
ProjectFile readProjectFile(const std::string& path) {
    // Opened without waiting (a FIFO with no writer) and checked on the open
    // descriptor, so that what was checked is what is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {false, {}};
        return {true, {std::nullopt, {0, 0, std::strerror(errno)}}};
    }
    struct stat st {};
    std::string refusal;
    if (fstat(fd, &st) != 0)
        refusal = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        refusal = "not a regular file";
    else if (static_cast<unsigned long long>(st.st_size) > projectSizeLimit)
        refusal = "larger than " + std::to_string(projectSizeLimit >> 20) + " MB";
    std::string bytes;
    // Room for the whole file at once: growing by doubling would hold two
    // copies of most of it for a moment.
    if (refusal.empty()) bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char chunk[65536];
    // Starts at 0 so that a loop skipped because of a refusal does not look like a failed read.
    // The loop ends at the end of the file, on an error other than EINTR, or once the limit is
    // passed, by at most one chunk; readProjectText then refuses the size.
    ssize_t n = 0;
    // The size is checked again as it is read: the file may grow meanwhile.
    while (refusal.empty() && bytes.size() <= projectSizeLimit &&
           ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0) bytes.append(chunk, static_cast<std::size_t>(n));
    if (refusal.empty() && n < 0) refusal = "cannot be read: " + std::string(std::strerror(errno));
    // Closed after the messages are made, because close may change errno.
    close(fd);
    if (!refusal.empty()) return {true, {std::nullopt, {0, 0, refusal}}};
    ProjectFile file{true, readProjectText(bytes)};
#ifdef __GLIBC__
    // The file's bytes and, for a file the plain reader left, the positioned
    // tree are gone now; without a trim the heap keeps their pages.
    if (bytes.size() >= trimAfter) {
        // Swapping with an empty string frees the buffer, where clear() would keep its capacity.
        // It must come before the trim, which can only return memory already freed.
        std::string().swap(bytes);
        malloc_trim(0);
    }
#endif
    return file;
}

std::string describeFailure(const std::string& path, const ProjectFailure& failure) {
    if (failure.line == 0) return path + ": " + failure.message;
    return path + ":" + std::to_string(failure.line) + ":" + std::to_string(failure.column) + ": " +
           failure.message;
}

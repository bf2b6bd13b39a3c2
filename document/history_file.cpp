// Steps are checked by playing them: the undo steps are reverted from the
// form as it stands, each finding the objects it put in where it says, and the
// redo steps applied likewise, so that a history that was edited, damaged or
// written for another design cannot put a wrong object in or reach outside
// the form.
#include "document/history_file.h"

#include <bit>
#include <limits>

#include <nlohmann/json.hpp>

#include "document/project_text.h"

namespace {

using nlohmann::json;

constexpr const char* historyFormatName = "rovavororo-history";
// readHistoryText accepts this number alone and converts nothing, so a change to the layout that
// objectJson or stepJson writes needs a new one.
constexpr int historyFormatVersion = 1;

// Takes v in lowest byte first, with an xor and a multiplication modulo 2^64 for each byte;
// shifting instead of reading memory gives the same result on machines of either byte order.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        h = (h ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001b3ull;
    return h;
}

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// The entries carry no names, so their order is the format: readObject picks the twelve by index,
// and both must change together.
json objectJson(const FormObject& o) {
    return json::array({static_cast<int>(o.kind), bits(o.left), bits(o.top), bits(o.right),
                        bits(o.bottom), static_cast<int>(o.lineStyle), static_cast<int>(o.fillKind),
                        textToUtf8(o.text), o.fontIndex, bits(o.charsPerInch), bits(o.pointSize),
                        o.emphasis});
}

json objectsJson(const std::vector<FormObject>& objects) {
    json all = json::array();
    for (const FormObject& o : objects)
        all.push_back(objectJson(o));
    return all;
}

json stepJson(const FormChange& change) {
    json splices = json::array();
    for (const Splice& s : change.splices)
        splices.push_back({{"at", s.at},
                           {"removed", objectsJson(s.removed)},
                           {"inserted", objectsJson(s.inserted)}});
    return {{"before", static_cast<int>(change.before)},
            {"after", static_cast<int>(change.after)},
            {"splices", std::move(splices)}};
}

std::optional<std::int64_t> whole(const json& j, std::int64_t low, std::int64_t high) {
    if (!j.is_number_integer()) return std::nullopt;
    // Compared while still unsigned: 18446744073709551615 converted to int64_t would become -1 and
    // be judged as that.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
        return std::nullopt;
    const std::int64_t n = j.get<std::int64_t>();
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::optional<float> number(const json& j) {
    const auto b = whole(j, 0, std::numeric_limits<std::uint32_t>::max());
    if (!b) return std::nullopt;
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(*b));
    return f;
}

// An object as the project file's reader would take it, or none.
std::optional<FormObject> readObject(const json& j) {
    if (!j.is_array() || j.size() != 12) return std::nullopt;
    // Whole numbers are held to their ranges here because the casts further down take whatever
    // they are given; font must also stay below the number of entries in fontMetrics.
    const auto kind = whole(j[0], 1, 4);
    const auto lineStyle = whole(j[5], 0, static_cast<int>(LineStyle::pen8));
    const auto fill =
        whole(j[6], std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max());
    const auto font = whole(j[8], 0, static_cast<std::int64_t>(std::size(fontMetrics)) - 1);
    const auto left = number(j[1]), top = number(j[2]), right = number(j[3]), bottom = number(j[4]);
    const auto cpi = number(j[9]), points = number(j[10]);
    if (!kind || !lineStyle || !fill || !font || !left || !top || !right || !bottom || !cpi ||
        !points || !j[7].is_string() || !j[11].is_boolean())
        return std::nullopt;
    std::optional<std::string> text = textFromUtf8(j[7].get_ref<const std::string&>());
    if (!text || text->size() > static_cast<std::size_t>(textLimit)) return std::nullopt;
    FormObject o;
    o.kind = static_cast<ObjectKind>(*kind);
    o.left = *left, o.top = *top, o.right = *right, o.bottom = *bottom;
    o.lineStyle = static_cast<LineStyle>(*lineStyle);
    o.fillKind = static_cast<FillKind>(*fill);
    o.text = std::move(*text);
    o.fontIndex = static_cast<int16>(*font);
    o.charsPerInch = *cpi;
    o.pointSize = *points;
    o.emphasis = j[11].get<bool>();
    return o;
}

// One unreadable object refuses the whole list, since leaving it out would shift the objects after
// it.
std::optional<std::vector<FormObject>> readObjects(const json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<FormObject> objects;
    for (const json& o : j) {
        std::optional<FormObject> object = readObject(o);
        if (!object) return std::nullopt;
        objects.push_back(std::move(*object));
    }
    return objects;
}

std::optional<Orientation> orientation(const json& j) {
    const auto n = whole(j, 1, 2);
    if (!n) return std::nullopt;
    return static_cast<Orientation>(*n);
}

std::optional<FormChange> readStep(const json& j) {
    // The names are looked for first because operator[] on a const json must not be given a
    // missing key.
    if (!j.is_object() || !j.contains("before") || !j.contains("after") || !j.contains("splices"))
        return std::nullopt;
    FormChange change;
    const auto before = orientation(j["before"]), after = orientation(j["after"]);
    if (!before || !after || !j["splices"].is_array()) return std::nullopt;
    change.before = *before;
    change.after = *after;
    for (const json& s : j["splices"]) {
        if (!s.is_object() || !s.contains("at") || !s.contains("removed") ||
            !s.contains("inserted"))
            return std::nullopt;
        // Only the sign is settled here; whether the position lies inside the form depends on the
        // steps played before it, and sameRun decides that later.
        const auto at = whole(s["at"], 0, std::numeric_limits<std::int64_t>::max());
        auto removed = readObjects(s["removed"]);
        auto inserted = readObjects(s["inserted"]);
        if (!at || !removed || !inserted) return std::nullopt;
        change.splices.push_back(
            {static_cast<std::size_t>(*at), std::move(*removed), std::move(*inserted)});
    }
    // recordStep keeps such a change out of a history, and so does the reader: an undo step has to
    // change something.
    if (change.none()) return std::nullopt;
    return change;
}

bool sameRun(const std::vector<FormObject>& objects, std::size_t at,
             const std::vector<FormObject>& run) {
    // The first test keeps the subtraction from wrapping: with 3 objects and at 5, 3 - 5 would be
    // a huge unsigned number and let the run through. An empty run fits anywhere up to and
    // including the end.
    if (at > objects.size() || run.size() > objects.size() - at) return false;
    for (std::size_t i = 0; i < run.size(); ++i)
        if (!sameObject(objects[at + i], run[i])) return false;
    return true;
}

// Whether change can be reverted from form (and reverts it when it can).
bool revertFits(Form& form, const FormChange& change) {
    if (form.orientation != change.after) return false;
    // The work is done on a copy, and form is replaced only after the last splice has fitted, so a
    // refusal halfway leaves it as it was.
    Form trial = form;
    for (auto s = change.splices.rbegin(); s != change.splices.rend(); ++s) {
        // Each splice is checked just before it is reverted, because its position counts in the
        // list the later splices leave. Where A was taken out at 0 and put in at 2, giving [B, C,
        // A], A is first found at 2 and removed, then put back at 0 of [B, C].
        if (!sameRun(trial.objects, s->at, s->inserted)) return false;
        Form one;
        one.objects = std::move(trial.objects);
        // The same orientation on both sides makes this a change of objects alone; the form's own
        // orientation is set once, after the loop.
        revertChange(one, FormChange{change.after, change.after, {*s}});
        trial.objects = std::move(one.objects);
    }
    trial.orientation = change.before;
    form = std::move(trial);
    return true;
}

// The mirror of revertFits for redo: splices run forwards, and the objects to be removed must be
// there. A pure insertion has nothing to compare, so only its position is checked.
bool applyFits(Form& form, const FormChange& change) {
    if (form.orientation != change.before) return false;
    Form trial = form;
    for (const Splice& s : change.splices) {
        if (!sameRun(trial.objects, s.at, s.removed)) return false;
        Form one;
        one.objects = std::move(trial.objects);
        applyChange(one, FormChange{change.before, change.before, {s}});
        trial.objects = std::move(one.objects);
    }
    trial.orientation = change.after;
    form = std::move(trial);
    return true;
}

} // namespace

// Order counts, for objects as for their fields. Altering what is mixed in, or its order, leaves
// history files written before without a match in readHistoryText.
std::uint64_t designHash(const Form& form) {
    std::uint64_t h = mix(0xcbf29ce484222325ull, static_cast<std::uint64_t>(form.orientation));
    for (const FormObject& o : form.objects) {
        for (const float f : {o.left, o.top, o.right, o.bottom, o.charsPerInch, o.pointSize})
            h = mix(h, bits(f));
        h = mix(h, static_cast<std::uint64_t>(static_cast<int>(o.kind)));
        h = mix(h, static_cast<std::uint64_t>(static_cast<int>(o.lineStyle)));
        h = mix(h, static_cast<std::uint64_t>(static_cast<int>(o.fillKind)));
        h = mix(h, static_cast<std::uint64_t>(o.fontIndex));
        h = mix(h, o.emphasis ? 1 : 0);
        // The length goes in ahead of the characters, so that the end of a text and the object
        // after it cannot run together.
        h = mix(h, o.text.size());
        for (const char c : o.text)
            h = mix(h, static_cast<unsigned char>(c));
    }
    return h;
}

std::string writeHistoryText(const std::string& projectPath, const Form& form,
                             const FormHistory& history) {
    json undone = json::array(), redone = json::array();
    for (const FormChange& c : history.undone)
        undone.push_back(stepJson(c));
    for (const FormChange& c : history.redone)
        redone.push_back(stepJson(c));
    // The form has to be the design standing between the two lists, with all of undone applied and
    // nothing of redone, because the reader plays both lists from that point.
    const json j = {{"format", historyFormatName}, {"version", historyFormatVersion},
                    {"project", projectPath},      {"design", designHash(form)},
                    {"undone", std::move(undone)}, {"redone", std::move(redone)}};
    return j.dump() + "\n";
}

std::optional<FormHistory> readHistoryText(std::string_view text, const std::string& projectPath,
                                           const Form& form) {
    // Tested before parsing, so that an oversized text costs no tree.
    if (text.size() > historyFileLimit) return std::nullopt;
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto field = [&](const char* name) -> const json* {
        const auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    const json* format = field("format");
    const json* version = field("version");
    const json* project = field("project");
    const json* design = field("design");
    const json* undone = field("undone");
    const json* redone = field("redone");
    // The null tests stand first because the rest of the condition dereferences these pointers.
    if (!format || !version || !project || !design || !undone || !redone ||
        *format != historyFormatName || *version != historyFormatVersion || !project->is_string() ||
        *project != projectPath || !design->is_number_unsigned() ||
        design->get<std::uint64_t>() != designHash(form) || !undone->is_array() ||
        !redone->is_array() || undone->size() > historyLimit || redone->size() > historyLimit)
        return std::nullopt;
    FormHistory history;
    for (const json& s : *undone) {
        std::optional<FormChange> c = readStep(s);
        if (!c) return std::nullopt;
        history.undone.push_back(std::move(*c));
    }
    for (const json& s : *redone) {
        std::optional<FormChange> c = readStep(s);
        if (!c) return std::nullopt;
        history.redone.push_back(std::move(*c));
    }
    // Played from the form as it stands: back through the undo steps, then
    // forward through the redo steps from it again.
    Form back = form;
    // Back to front, as undoStep takes them; back carries the result on, so each step is checked
    // against the design that reverting the later ones produced.
    for (auto c = history.undone.rbegin(); c != history.undone.rend(); ++c)
        if (!revertFits(back, *c)) return std::nullopt;
    Form forth = form;
    // The end of redone is the next step to apply, so this walk starts from the back too.
    for (auto c = history.redone.rbegin(); c != history.redone.rend(); ++c)
        if (!applyFits(forth, *c)) return std::nullopt;
    return history;
}

#include "document/form_history.h"

#include <utility>

namespace {

bool sameObject(const FormObject& a, const FormObject& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           a.lineStyle == b.lineStyle && a.fillKind == b.fillKind && a.kind == b.kind &&
           a.text == b.text && a.fontIndex == b.fontIndex && a.charsPerInch == b.charsPerInch &&
           a.pointSize == b.pointSize && a.emphasis == b.emphasis;
}

// Moves the last form of from to the end of to, current in its place.
std::optional<Form> step(std::vector<Form>& from, std::vector<Form>& to, Form current) {
    if (from.empty()) return std::nullopt;
    Form back = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(current));
    return back;
}

} // namespace

bool sameDesign(const Form& a, const Form& b) {
    if (a.orientation != b.orientation || a.objects.size() != b.objects.size()) return false;
    for (std::size_t i = 0; i < a.objects.size(); ++i)
        if (!sameObject(a.objects[i], b.objects[i])) return false;
    return true;
}

void recordStep(FormHistory& history, Form before) {
    history.undone.push_back(std::move(before));
    if (history.undone.size() > history.limit)
        history.undone.erase(history.undone.begin(),
                             history.undone.begin() + static_cast<std::ptrdiff_t>(
                                                          history.undone.size() - history.limit));
    history.redone.clear();
}

std::optional<Form> undoStep(FormHistory& history, Form current) {
    return step(history.undone, history.redone, std::move(current));
}

std::optional<Form> redoStep(FormHistory& history, Form current) {
    return step(history.redone, history.undone, std::move(current));
}

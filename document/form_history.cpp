/*
 * Turns the difference between two designs into splices, plays them forwards or backwards on a
 * form, and moves steps between the two lists of a history. A change goes from changeBetween
 * through recordStep to the end of undone; undoStep reverts it and hands it to redone, and
 * redoStep applies it and hands it back. Positions are not checked here, so a step fits only the
 * form that its neighbour in the list left behind, and an edit to the objects that bypasses
 * recordStep leaves the stored steps pointing at the wrong places.
 */
#include "document/form_history.h"

#include <algorithm>
#include <utility>

namespace {

using Objects = std::vector<FormObject>;
using Offset = Objects::difference_type;

Offset offset(std::size_t i) {
    return static_cast<Offset>(i);
}

bool sameRun(const Objects& a, std::size_t aFrom, const Objects& b, std::size_t bFrom,
             std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!sameObject(a[aFrom + i], b[bFrom + i])) return false;
    return true;
}

Objects copyRun(const Objects& from, std::size_t first, std::size_t count) {
    return Objects(from.begin() + offset(first), from.begin() + offset(first + count));
}

// objects[at, at + out.size()) becomes in.
void splice(Objects& objects, std::size_t at, const Objects& out, const Objects& in) {
    // Equal lengths, as when objects were only altered, are overwritten in place, so nothing
    // behind them shifts.
    if (out.size() == in.size()) {
        std::copy(in.begin(), in.end(), objects.begin() + offset(at));
        return;
    }
    objects.erase(objects.begin() + offset(at), objects.begin() + offset(at + out.size()));
    objects.insert(objects.begin() + offset(at), in.begin(), in.end());
}

} // namespace

FormChange changeBetween(const Form& before, const Form& after) {
    FormChange change;
    change.before = before.orientation;
    change.after = after.orientation;
    const Objects& was = before.objects;
    const Objects& now = after.objects;
    const std::size_t shorter = std::min(was.size(), now.size());
    std::size_t prefix = 0;
    while (prefix < shorter && sameObject(was[prefix], now[prefix]))
        ++prefix;
    std::size_t suffix = 0;
    // Counting the prefix against the shorter list keeps the two runs from overlapping: from [A,
    // A] to [A] the prefix takes 1, the suffix 0, and one A is left over as removed.
    while (prefix + suffix < shorter &&
           sameObject(was[was.size() - 1 - suffix], now[now.size() - 1 - suffix]))
        ++suffix;
    const std::size_t wasMiddle = was.size() - prefix - suffix;
    const std::size_t nowMiddle = now.size() - prefix - suffix;
    if (wasMiddle == 0 && nowMiddle == 0) return change;
    // Brought to the front: one object out of the middle and in again at its end,
    // rather than the whole run it jumped over twice.
    if (wasMiddle == nowMiddle && wasMiddle >= 2 &&
        sameObject(was[prefix], now[prefix + nowMiddle - 1]) &&
        sameRun(was, prefix + 1, now, prefix, wasMiddle - 1)) {
        // From [A, B, C] to [B, C, A] this gives A out at 0 and A in at 2; the second position
        // counts in the list that already lacks A.
        change.splices.push_back({prefix, {was[prefix]}, {}});
        change.splices.push_back({prefix + nowMiddle - 1, {}, {was[prefix]}});
        return change;
    }
    change.splices.push_back(
        {prefix, copyRun(was, prefix, wasMiddle), copyRun(now, prefix, nowMiddle)});
    return change;
}

void applyChange(Form& form, const FormChange& change) {
    for (const Splice& s : change.splices)
        splice(form.objects, s.at, s.removed, s.inserted);
    form.orientation = change.after;
}

void revertChange(Form& form, const FormChange& change) {
    // Last splice first, since its position holds only while the earlier ones are in place.
    for (auto s = change.splices.rbegin(); s != change.splices.rend(); ++s)
        splice(form.objects, s->at, s->inserted, s->removed);
    form.orientation = change.before;
}

std::size_t objectsHeld(const FormChange& change) {
    std::size_t n = 0;
    for (const Splice& s : change.splices)
        n += s.removed.size() + s.inserted.size();
    return n;
}

void recordStep(FormHistory& history, FormChange change) {
    if (change.none()) return;
    history.undone.push_back(std::move(change));
    if (history.undone.size() > history.limit)
        history.undone.erase(history.undone.begin(),
                             history.undone.begin() +
                                 offset(history.undone.size() - history.limit));
    history.redone.clear();
}

bool undoStep(FormHistory& history, Form& form) {
    if (history.undone.empty()) return false;
    revertChange(form, history.undone.back());
    history.redone.push_back(std::move(history.undone.back()));
    history.undone.pop_back();
    return true;
}

bool redoStep(FormHistory& history, Form& form) {
    if (history.redone.empty()) return false;
    applyChange(form, history.redone.back());
    history.undone.push_back(std::move(history.redone.back()));
    history.redone.pop_back();
    return true;
}

// Undo and redo as values sized by the change: a step holds what one command
// changed in the design (the objects of the span that differs, before and
// after, and the orientation), found by comparing the design before the
// command with the design after it, so no command describes its own inverse.
// Only the design counts (objects and orientation); the selection, view, grid
// and tool are no steps.
#pragma once

#include <cstddef>
#include <vector>

#include "editor/form_objects.h"

constexpr std::size_t historyLimit = 100;

// objects[at, at + removed.size()) replaced by inserted.
struct Splice {
    std::size_t at = 0;
    std::vector<FormObject> removed;
    std::vector<FormObject> inserted;
};

// The splices in the order they apply to the form before; none (and the same
// orientation) when the design did not change.
struct FormChange {
    Orientation before = Orientation::portrait;
    Orientation after = Orientation::portrait;
    std::vector<Splice> splices;

    bool none() const { return before == after && splices.empty(); }
};

// What turns before into after: the common beginning and end left out and the
// middle replaced, or, where one object went to the end of the drawing order,
// that object alone.
FormChange changeBetween(const Form& before, const Form& after);
// The form before the change into the form after it, and back. The selection
// is left to the caller (it may point past the end afterwards).
void applyChange(Form& form, const FormChange& change);
void revertChange(Form& form, const FormChange& change);
// Objects a change holds, both sides counted (for the history's size).
std::size_t objectsHeld(const FormChange& change);

struct FormHistory {
    std::vector<FormChange> undone; // oldest first; the last is what Undo reverts
    std::vector<FormChange> redone; // the last is what Redo applies again
    std::size_t limit = historyLimit;
};

// A command's change becomes the last undo step, the oldest dropped past the
// limit, and nothing is left to redo. A change that is none is no step.
void recordStep(FormHistory& history, FormChange change);
// The step Undo reverts (moved to the redo list), applied to form; false when
// there is none.
bool undoStep(FormHistory& history, Form& form);
bool redoStep(FormHistory& history, Form& form);

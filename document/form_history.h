// Undo and redo as values: the history keeps the form as it stood before each
// completed command, and the forms undone, so that redo can bring them back.
// Only the design counts (objects and orientation); the selection, view, grid
// and tool are no steps.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "editor/form_objects.h"

constexpr std::size_t historyLimit = 100;

struct FormHistory {
    std::vector<Form> undone; // oldest first; the last is what Undo brings back
    std::vector<Form> redone; // the last is what Redo brings back
    std::size_t limit = historyLimit;
};

// Same objects in the same order and the same orientation.
bool sameDesign(const Form& a, const Form& b);

// A command turned before into a new form: before becomes the last undo step,
// the oldest dropped past the limit, and nothing is left to redo.
void recordStep(FormHistory& history, Form before);
// The form Undo gives for current (which Redo will give back); none when
// there is nothing to undo.
std::optional<Form> undoStep(FormHistory& history, Form current);
std::optional<Form> redoStep(FormHistory& history, Form current);

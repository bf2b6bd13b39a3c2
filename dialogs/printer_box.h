// The print box: the destinations a page can be sent to, the default one
// marked and chosen, the number of copies, Ok and Cancel. What it lists
// comes from a poll that the box asks once a frame until it answers, so the
// box is open and answers the keys while the printing system is slow.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_state.h"
#include "kit/kit_types.h"

struct PrinterBoxEntry {
    std::string name;
    bool isDefault = false;
};

// What the printing system answered: its destinations, or, when there are
// none, what the box says instead ("The printing system (CUPS) can't be
// reached.").
struct PrinterBoxList {
    std::vector<PrinterBoxEntry> entries;
    std::string message;
};

// None while the answer is not there yet; asked without waiting.
using PrinterListPoll = std::function<std::optional<PrinterBoxList>()>;

struct PrinterBoxAnswer {
    bool print = false; // Ok or Enter with a destination chosen
    std::string destination;
    int copies = 1;
};

// Up and Down (or a click on a row) choose the destination; digits,
// Backspace, Left and Right set the copies (1 to 99); Enter or Ok prints,
// Cancel does not. With no destination Ok and Enter only close the box.
PrinterBoxAnswer runPrinterBox(DialogState& dialogs, const PrinterListPoll& poll);

// The box's parts on the screen, for the tests: the list's rows start at
// listRect's top, one line spacing each.
struct PrinterBoxLayout {
    Rect boxRect, promptRect, listRect, copiesRect, okRect, cancelRect;
};
PrinterBoxLayout printerBoxLayout();
constexpr int printerBoxMostCopies = 99;

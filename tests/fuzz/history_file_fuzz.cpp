// The reader of a project's kept history on any bytes: a history it takes fits
// the form (every undo and redo step stays within it), and, written again,
// reads back.
#include <string>
#include <string_view>

#include "document/history_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

int fuzzHistoryFile(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Form form;
    for (int i = 0; i < 3; ++i) {
        FormObject o;
        o.left = static_cast<float>(i);
        o.right = o.left + 1;
        o.bottom = 1;
        o.lineStyle = LineStyle::thin;
        form.objects.push_back(o);
    }
    std::optional<FormHistory> history = readHistoryText(bytes, "p.rvf", form);
    if (!history) return 0;
    const std::string again = writeHistoryText("p.rvf", form, *history);
    fuzzCheck(readHistoryText(again, "p.rvf", form).has_value(), "a history written reads back");
    Form walked = form;
    while (undoStep(*history, walked)) {
    }
    while (redoStep(*history, walked)) {
    }
    return 0;
}

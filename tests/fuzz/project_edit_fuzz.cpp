// A project read, edited as the editor's commands edit a form, written and
// read again: the form comes back the same, bit for bit, and each edit's undo
// step gives back the form before it. The input is a project text; the
// edits are chosen from the input's own bytes, so each input is one case.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "document/form_history.h"
#include "document/project_format.h"
#include "document/project_limits.h"
#include "document/project_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

std::uint32_t seedOf(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (const char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// One command's change of the form, within the editor's own rules.
void edit(Form& form, std::mt19937& rng) {
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = static_cast<int>(form.objects.size());
    switch (any(0, 7)) {
    case 0:
        if (n > 0) {
            form.selected = any(0, n - 1);
            deleteSelected(form);
        }
        break;
    case 1:
        if (n > 0) {
            form.selected = any(0, n - 1);
            bringToFront(form);
        }
        break;
    case 2:
        if (any(0, 7) == 0) clearObjects(form);
        break;
    case 3:
    case 4:
        if (n > 0) { // a move: both edges by the same step
            FormObject& o = form.objects[static_cast<std::size_t>(any(0, n - 1))];
            const float step = static_cast<float>(any(-400, 400)) / 16;
            FormObject moved = o;
            moved.left += step, moved.right += step;
            moved.top -= step, moved.bottom -= step;
            if (numbersFit(moved)) {
                o = moved;
                designChanged(form);
            }
        }
        break;
    case 5:
        if (n > 0) {
            FormObject& o = form.objects[static_cast<std::size_t>(any(0, n - 1))];
            if (o.kind == ObjectKind::text) {
                o.text = std::string(static_cast<std::size_t>(any(0, textLimit)),
                                     static_cast<char>(any(1, 255)));
                designChanged(form);
            }
        }
        break;
    default: {
        FormObject o;
        o.kind = static_cast<ObjectKind>(any(1, 4));
        o.left = static_cast<float>(any(0, 80)) / 10;
        o.top = static_cast<float>(any(0, 100)) / 10;
        o.right = o.left + static_cast<float>(any(0, 30)) / 10;
        o.bottom = o.top + static_cast<float>(any(0, 30)) / 10;
        o.lineStyle = static_cast<LineStyle>(any(0, 11));
        o.fillKind = static_cast<FillKind>(any(0, 21));
        appendObject(form, o);
    }
    }
}

} // namespace

int fuzzProjectEdit(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProjectRead read = readProjectText(bytes);
    if (!read.form) return 0;
    std::mt19937 rng(seedOf(bytes));
    Form form = *read.form;
    for (int i = 0; i < 12; ++i) {
        Form next = form;
        edit(next, rng);
        const FormChange change = changeBetween(form, next);
        Form back = next;
        revertChange(back, change);
        fuzzCheck(sameDesign(back, form), "an edit's undo step gives back the form before it");
        form = std::move(next);
    }
    fuzzCheck(!unwritable(form).has_value(), "the editor's edits keep a form writable");
    const std::string written = writeProjectText(form);
    const ProjectRead again = readProjectText(written);
    fuzzCheck(again.form.has_value(), "an edited project written reads back");
    fuzzCheck(sameDesign(*again.form, form), "an edited project reads back as the same design");
    return 0;
}

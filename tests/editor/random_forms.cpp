/*
 * Builds an editor with random contents: first the form's objects, then the selection, the grid
 * and the view. Every choice advances the caller's generator, so adding, dropping or reordering a
 * draw changes all that follows for a given seed.
 */
#include "tests/editor/random_forms.h"

#include <utility>

Editor randomEditor(std::mt19937& rng) {
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto inch = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    Editor editor;
    // Both bounds are inclusive: about one form in four has 0 to 5 objects, so an empty one can
    // occur.
    const int count = any(0, 3) == 0 ? any(0, 5) : any(20, 120);
    for (int i = 0; i < count; ++i) {
        FormObject o;
        o.kind = ObjectKind(any(1, 4));
        o.left = inch(-0.5f, 8.5f);
        o.top = inch(-0.5f, 11.0f);
        const float w = o.kind == ObjectKind::text ? inch(0.05f, 4.0f) : inch(0, 3.0f);
        const float h = o.kind == ObjectKind::text ? inch(0.02f, 0.8f) : inch(0, 3.0f);
        o.right = o.left + w;
        o.bottom = o.top + h;
        o.lineStyle = LineStyle(any(0, 11));
        o.fillKind = FillKind(any(0, 9) == 0 ? any(22, 40) : any(0, 21));
        if (o.kind == ObjectKind::line) {
            if (any(0, 1))
                o.bottom = o.top;
            else
                o.right = o.left;
        }
        if (o.kind == ObjectKind::text) {
            // About one text in ten is long, 128 to 199 characters; zero is never drawn as a
            // character.
            const int length = any(0, 9) == 0 ? any(128, 199) : any(1, 24);
            for (int c = 0; c < length; ++c)
                o.text += static_cast<char>(any(0, 9) == 0 ? any(1, 255) : any(32, 126));
            o.emphasis = any(0, 1) != 0;
        }
        appendObject(editor.form, std::move(o));
    }
    // The empty test must come first: lastIndex() is then -1, an invalid upper bound for the draw.
    if (!editor.form.empty() && any(0, 1)) editor.form.selected = any(0, editor.form.lastIndex());
    editor.grid.hidden = any(0, 2) == 0;
    editor.grid.spacing = static_cast<int16>(any(3, 30));
    // From the whole page down to a small part of it, anywhere on the page.
    const float span = inch(0.3f, 11.0f), aspect = 8.5f / 11.0f;
    const float left = inch(-1.0f, 8.0f), top = inch(-1.0f, 10.5f);
    // The span is the height: 11 inches gives a width of 8.5.
    editor.view.inches = {left, top, left + span * aspect, top + span};
    return editor;
}

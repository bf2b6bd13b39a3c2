// The benchmarks' mixed forms, the same for every run.
#include "bench/bench_forms.h"

#include <algorithm>
#include <random>
#include <utility>

// Appends n objects to the form, taking positions and sizes from one seeded generator and kind,
// line style, fill and text from the index, so the order of the draws is part of the result.
void addBenchObjects(Form& form, int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(0.2f, 8.3f), y(0.2f, 10.8f), size(0.1f, 2.5f);
    static const char* const words[] = {"Name", "Invoice total", "Date", "Signature", "A"};
    for (int i = 0; i < n; ++i) {
        FormObject o;
        o.kind = ObjectKind(1 + i % 4);
        o.left = x(rng);
        o.top = y(rng);
        o.right = std::min(8.4f, o.left + size(rng));
        o.bottom = std::min(10.9f, o.top + size(rng) / (o.kind == ObjectKind::text ? 4 : 1));
        o.lineStyle = LineStyle(i % 12);
        // The fill steps once in four objects: 0 to 3 get fill 0, 4 to 7 fill 1.
        o.fillKind = FillKind((i / 4) % 22);
        if (o.kind == ObjectKind::line) {
            if (i % 8 < 4)
                o.bottom = o.top;
            else
                o.right = o.left;
        }
        if (o.kind == ObjectKind::text) {
            o.text = words[i % 5];
            o.emphasis = i % 2 != 0;
        }
        appendObject(form, std::move(o));
    }
}

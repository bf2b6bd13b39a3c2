// The redraw after a drop: only the parts of the page window the moved object
// left and reached, against the whole window as before, on mixed forms of
// 1,000, 10,000 and 100,000 objects. Both run alternately in the same
// iterations; the benchmark's time is the partial redraw's, and the counters
// give both and their ratio (whole / partial). Also the cost of a redraw that
// finds its picture on screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

#include "bench/bench_forms.h"
#include "editor/editor_state.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

// Objects of every kind, line style and fill at random places on the page.
Editor mixedForm(int n) {
    Editor editor;
    addBenchObjects(editor.form, n, 1234);
    return editor;
}

// What a drop does to the selected object: its pixel rectangle shifted,
// whole pixels of the view.
void drop(Editor& editor, int16 dx, int16 dy) {
    FormObject& o = *editor.form.selection();
    Rect r = pixelRect(editor.view, o);
    r = {static_cast<int16>(r.left + dx), static_cast<int16>(r.top + dy),
         static_cast<int16>(r.right + dx), static_cast<int16>(r.bottom + dy)};
    placeAtPixels(editor.view, o, WideRect{r.left, r.top, r.right, r.bottom});
}

double microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void redrawAfterDrop(benchmark::State& st) {
    kitRasterReset();
    const int n = int(st.range(0));
    Editor editor = mixedForm(n);
    // A box of about an inch in the middle of the drawing order.
    FormObject& box = editor.form.objects[size_t(n / 2 / 4 * 4)];
    box.left = 3.0f, box.top = 4.0f, box.right = 4.1f, box.bottom = 4.8f;
    editor.form.selected = n / 2 / 4 * 4;
    redrawWholePage(editor);
    redrawPage(editor); // the object extents, kept from the first partial redraw on
    double partial = 0, whole = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : st) {
        drop(editor, 20, 10);
        Clock::time_point t0 = Clock::now();
        redrawPage(editor);
        const Clock::duration p = Clock::now() - t0;
        st.SetIterationTime(std::chrono::duration<double>(p).count());
        partial += microseconds(p);
        drop(editor, -20, -10);
        t0 = Clock::now();
        redrawWholePage(editor);
        whole += microseconds(Clock::now() - t0);
    }
    const double count = double(st.iterations());
    st.counters["partial_us"] = partial / count;
    st.counters["whole_us"] = whole / count;
    st.counters["whole/partial"] = whole / partial;
}

// A redraw with the picture already on screen: the form compared with the
// one kept and the window's pixels with their copy, nothing drawn.
void redrawOnScreen(benchmark::State& st) {
    kitRasterReset();
    Editor editor = mixedForm(int(st.range(0)));
    editor.form.selected = 0;
    redrawWholePage(editor);
    for (auto _ : st)
        redrawPage(editor);
}

BENCHMARK(redrawOnScreen)->Name("redraw_on_screen")->Arg(1000)->Arg(10000);

// One registration a size: each has its own count of iterations.
BENCHMARK(redrawAfterDrop)
    ->Name("redraw_after_drop/1000")
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(400);
BENCHMARK(redrawAfterDrop)
    ->Name("redraw_after_drop/10000")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40);
BENCHMARK(redrawAfterDrop)
    ->Name("redraw_after_drop/100000")
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(4);

} // namespace

// A project's thumbnail as `rovavororo thumbnail` draws it (the form's
// program read back, the page drawn at 256 pixels and encoded as a PNG), on
// mixed forms of 100, 300 and 1,000 objects, beside the 300 dots-an-inch PNG
// of the same page (page300), which shows what the thumbnail saves. The fonts
// are opened once, as each command opens them once.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_forms.h"
#include "print/page_files.h"
#include "print/page_thumbnail.h"
#include "commands/form_page.h"

namespace {

// longerSide 0: the 300 dots-an-inch page.
void drawPage(benchmark::State& st, int longerSide) {
    Form form;
    addBenchObjects(form, int(st.range(0)), 4321);
    PageFonts fonts;
    std::string error, png;
    if (!fonts.open(error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : st) {
        const ProgramRead read = formPage(form);
        const auto* page = std::get_if<PrintedPage>(&read);
        const bool drawn =
            page != nullptr && (longerSide > 0
                                    ? pageThumbnailPng(*page, fonts, longerSide, png, error)
                                    : pagePng(*page, fonts, printDotsPerInch, png, error));
        if (!drawn) {
            st.SkipWithError("the page could not be drawn");
            return;
        }
        benchmark::DoNotOptimize(png.data());
    }
}

void thumbnail(benchmark::State& st) {
    drawPage(st, 256);
}
void page300(benchmark::State& st) {
    drawPage(st, 0);
}

} // namespace

BENCHMARK(thumbnail)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(page300)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Reading and writing a project of 1,000 and 100,000 mixed objects. Reading:
// the plain reader that opening takes for a file as the program writes it,
// against the positioned reader that it falls back on (and that read every
// file before). Writing: appending to one buffer against the nlohmann-json
// tree of earlier versions. Each pair runs alternately in the same iterations;
// the benchmark's time is the new way's, the counters give both and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bench_forms.h"
#include "document/project_format.h"
#include "document/project_reader.h"
#include "tests/document/project_tree_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

Form benchForm(int n) {
    Form form;
    addBenchObjects(form, n);
    return form;
}

void readProject(benchmark::State& st) {
    const std::string text = writeProjectText(benchForm(int(st.range(0))));
    double plain = 0, positioned = 0;
    for (auto _ : st) {
        Clock::time_point t0 = Clock::now();
        ProjectRead read = readProjectText(text);
        const Clock::duration p = Clock::now() - t0;
        benchmark::DoNotOptimize(read);
        st.SetIterationTime(std::chrono::duration<double>(p).count());
        plain += milliseconds(p);
        t0 = Clock::now();
        read = readPositionedProject(text);
        positioned += milliseconds(Clock::now() - t0);
        benchmark::DoNotOptimize(read);
    }
    const double count = double(st.iterations());
    st.counters["plain_ms"] = plain / count;
    st.counters["positioned_ms"] = positioned / count;
    st.counters["positioned/plain"] = positioned / plain;
    st.counters["MB"] = double(text.size()) / 1e6;
}

void writeProject(benchmark::State& st) {
    const Form form = benchForm(int(st.range(0)));
    double buffer = 0, tree = 0;
    for (auto _ : st) {
        Clock::time_point t0 = Clock::now();
        std::string text = writeProjectText(form);
        const Clock::duration p = Clock::now() - t0;
        benchmark::DoNotOptimize(text);
        st.SetIterationTime(std::chrono::duration<double>(p).count());
        buffer += milliseconds(p);
        t0 = Clock::now();
        text = treeProjectText(form);
        tree += milliseconds(Clock::now() - t0);
        benchmark::DoNotOptimize(text);
    }
    const double count = double(st.iterations());
    st.counters["buffer_ms"] = buffer / count;
    st.counters["tree_ms"] = tree / count;
    st.counters["tree/buffer"] = tree / buffer;
}

} // namespace

BENCHMARK(readProject)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(writeProject)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

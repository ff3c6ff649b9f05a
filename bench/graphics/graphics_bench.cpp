// graphics_bench.cpp — how fast the toolkit fills an ellipse and puts a full-screen block in mode 8, on the emulated Tandy.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/graphics.h"
#include "platform/host/machine_binding.h"
#include "tandy/tandy_machine.h"

namespace {

void BM_FillEllipseMode8Radius60(benchmark::State& state) {
    for (auto _ : state) {
        int16_t cx = 80, cy = 100, r = 60, xs = 1, ys = 1, colour = 12;
        FillEllipse(cx, cy, r, xs, ys, colour);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillEllipseMode8Radius60);

void BM_PutBlockFullScreenMode8(benchmark::State& state) {
    const int16_t rule = static_cast<int16_t>(state.range(0));
    std::vector<int16_t> elements(2 + 200 * 81 + 1, 0);
    BlockArray block = {elements.data(), static_cast<int32_t>(elements.size())};
    int16_t y1 = 0, x1 = 0, y2 = 199, x2 = 159;
    GetBlock(y1, x1, y2, x2, block);
    for (auto _ : state) {
        int16_t y = 0, x = 0, combining = rule;
        PutBlock(y, x, block, combining);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 200 * 81);
}
BENCHMARK(BM_PutBlockFullScreenMode8)->Arg(0)->Arg(3);

void BM_GetBlockFullScreenMode8(benchmark::State& state) {
    std::vector<int16_t> elements(2 + 200 * 81 + 1, 0);
    BlockArray block = {elements.data(), static_cast<int32_t>(elements.size())};
    for (auto _ : state) {
        int16_t y1 = 0, x1 = 0, y2 = 199, x2 = 159;
        GetBlock(y1, x1, y2, x2, block);
        benchmark::DoNotOptimize(elements.data());
    }
}
BENCHMARK(BM_GetBlockFullScreenMode8);

}  // namespace

int main(int argc, char** argv) {
    // The benchmarks' own machine, in mode 8 as the viewer leaves it.
    static TandyMachine machine;
    EnterAdapterMode(machine.adapter, 8, false);
    BindMachine(machine);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

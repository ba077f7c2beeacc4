// Reading a 2000 x 2000 matrix of heights, about 80 MB of text in the shortest form of random doubles: from memory,
// and from a file as the command reads it, in pieces.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "app/data/data_file.h"
#include "app/data/text_grid.h"

namespace {

// The text is built on the first call and kept until the program ends, so both benchmarks read the
// same bytes.
const std::string& MatrixText()
{
    static const std::string text = [] {
        // The fixed seed gives the same heights on every run, so timings stay comparable.
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> height(-1.0, 1.0);
        std::string out;
        // 84 MiB over 4,000,000 numbers leaves about 22 bytes for each with its separator, which
        // spares regrowing the string.
        out.reserve(std::size_t{84} << 20);
        char number[32];
        for (int row = 0; row < 2000; ++row)
            for (int column = 0; column < 2000; ++column) {
                const auto stop = std::to_chars(number, number + sizeof number, height(random)).ptr;
                out.append(number, stop);
                // Column 1999 ends the row with a newline, so no row has a trailing comma.
                out += column < 1999 ? ',' : '\n';
            }
        return out;
    }();
    return text;
}

void BM_ReadMatrixFromMemory(benchmark::State& state)
{
    // Fetched before the loop, so building the text is not timed.
    const std::string& text = MatrixText();
    for (auto _ : state) {
        TDataGrid grid;
        // A true result means the read failed.
        if (ReadTextGrid(text, grid)) state.SkipWithError("the matrix did not read");
        benchmark::DoNotOptimize(grid.Z.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadMatrixFromFile(benchmark::State& state)
{
    const std::string path = "/tmp/velmora_data_bench_" + std::to_string(::getpid()) + ".csv";
    // The temporary stream closes at the end of this statement, so the file is flushed before the
    // first timed read.
    std::ofstream(path, std::ios::binary) << MatrixText();
    for (auto _ : state) {
        TDataGrid grid;
        if (ReadDataFile(path, {}, grid)) state.SkipWithError("the matrix did not read");
        benchmark::DoNotOptimize(grid.Z.data());
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * MatrixText().size()));
}

BENCHMARK(BM_ReadMatrixFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMatrixFromFile)->Unit(benchmark::kMillisecond);

} // namespace

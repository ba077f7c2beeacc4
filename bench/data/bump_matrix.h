#pragma once
// The matrix file the data benchmarks read: the default formula's bump with a little seeded noise, 1000 a side over
// -2 ... 2, with its x row and y column, every number in its shortest form (about 19 MB of text).

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <string>

inline void WriteBumpMatrix(const std::string& Path)
{
    std::ofstream out(Path, std::ios::binary);
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> noise(-0.01, 0.01);
    char number[32];
    const auto put = [&](double value) { out.write(number, std::to_chars(number, number + 32, value).ptr - number); };
    for (int column = 0; column < 1000; ++column) {
        out << ',';
        put(-2 + 4.0 * column / 999);
    }
    out << '\n';
    for (int row = 0; row < 1000; ++row) {
        const double y = -2 + 4.0 * row / 999;
        put(y);
        for (int column = 0; column < 1000; ++column) {
            const double x = -2 + 4.0 * column / 999;
            out << ',';
            put(-4 * std::exp(-x * x - y * y) + noise(random));
        }
        out << '\n';
    }
}

#pragma once
// A surface given as numbers: heights over a grid of x and y, as read from a file, and what can be wrong with one.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Beyond these the data is refused before it takes the memory: a side longer than a picture could show, or more
// numbers than half a gigabyte of doubles.
inline constexpr std::size_t MaxDataSide = 16384;
inline constexpr std::size_t MaxDataNumbers = std::size_t{64} << 20;

// Columns are x and rows are y, both increasing; Z holds Rows() rows of Columns() heights, from the least y up.
// A missing height is NaN.
struct TDataGrid {
    std::vector<double> X;
    std::vector<double> Y;
    std::vector<double> Z;
    bool GivenX = false; // the file gave the x (else 0 .. N - 1)
    bool GivenY = false;
    std::string Name; // the file's, for the title of its drawing

    std::size_t Columns() const { return X.size(); }
    std::size_t Rows() const { return Y.size(); }
    double At(std::size_t Column, std::size_t Row) const { return Z[Row * X.size() + Column]; }
};

inline constexpr double MissingHeight = std::numeric_limits<double>::quiet_NaN();
inline bool IsMissingHeight(double Z) { return std::isnan(Z); }

// What is wrong with the data and where: Line and Column count from 1 (Column in characters); 0 where the
// problem has no one place.
struct TDataProblem {
    uint32_t Line = 0;
    uint32_t Column = 0;
    std::string Text;
};

// "NAME:LINE:COLUMN: TEXT", as compilers say it, or "NAME: TEXT" without a place.
std::string DataProblemText(std::string_view Name, const TDataProblem& Problem);

// The x and y of a grid not given by its file: 0 .. Count - 1.
std::vector<double> CountingValues(std::size_t Count);

/*
 * Lists grid positions before any cell is drawn by repeating the walk's rounded additions and
 * subtractions in the same order, so that listed and walked positions agree bit for bit. Adding a
 * step and taking it away need not give the old value back, so these steps must not be simplified.
 * The far-first functions only reorder indices, and ExactCorners works out each corner by itself,
 * so no rounding builds up.
 */
#include "app/draw/grid_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "base/float_faults.h"

double GridAdd(double a, double b) { return StoreDouble(static_cast<long double>(a) + b); }
double GridSubtract(double a, double b) { return StoreDouble(static_cast<long double>(a) - b); }

std::vector<double> CellStartsOfRow(double BoundX1, double BoundX2, double StepX, std::size_t MaxCells)
{
    std::vector<double> starts;
    double x = BoundX1;
    for (;;) {
        if (starts.size() == MaxCells) return {};
        starts.push_back(x);
        const double next = GridAdd(GridSubtract(GridAdd(x, StepX), StepX), StepX);
        // The negated test also catches a NaN, which would otherwise pass for a position.
        if (!(next > x)) return {};
        // A cell that starts exactly on the bound still counts: 0 to 1 with step 0.5 gives starts
        // 0, 0.5 and 1.
        if (!(next <= BoundX2)) return starts;
        x = next;
    }
}

std::vector<double> RowStarts(double BoundY1, double BoundY2, double StepY, std::size_t CellsPerRow,
                              std::size_t MaxRows)
{
    std::vector<double> starts;
    double y = BoundY1;
    for (;;) {
        if (starts.size() == MaxRows) return {};
        starts.push_back(y);
        // Once a cell leaves y as it found it, so do all the others.
        double drifted = y;
        for (std::size_t cell = 0; cell < CellsPerRow; ++cell) {
            const double after = GridSubtract(GridAdd(drifted, StepY), StepY);
            if (SameDouble(after, drifted)) break;
            drifted = after;
        }
        // The next row starts from the y left after the row's last cell, drift included, not from
        // the row's own start.
        const double next = GridAdd(drifted, StepY);
        if (!(next > y)) return {};
        if (!(next <= BoundY2)) return starts;
        y = next;
    }
}

void CellYsOfRow(double RowStart, double StepY, std::vector<double>& Ys)
{
    double y = RowStart;
    for (double& cellY : Ys) {
        cellY = y;
        y = GridSubtract(GridAdd(y, StepY), StepY);
    }
}

std::size_t FarFirstSplit(const std::vector<double>& Starts, double Eye)
{
    // The search relies on ascending starts: with 0, 1, 2, 3 and Eye 2.5 three starts pass, so the
    // split is 2.
    const auto atMost =
        std::partition_point(Starts.begin(), Starts.end(), [Eye](double start) { return start <= Eye; });
    const std::size_t count = static_cast<std::size_t>(atMost - Starts.begin());
    return count == 0 ? 0 : count - 1;
}

std::size_t FarFirstPosition(std::size_t Step, std::size_t Count, std::size_t Split)
{
    // With Count 4 and Split 2 the steps 0 to 3 give positions 0, 1, 3, 2.
    if (Step < Split) return Step;
    if (Step + 1 < Count) return Count - 1 - (Step - Split);
    return Split;
}

std::vector<double> ExactCorners(double Low, double High, int32_t Segments, std::size_t MaxSegments)
{
    std::vector<double> corners;
    if (Segments <= 0 || static_cast<std::size_t>(Segments) > MaxSegments) return corners;
    corners.resize(static_cast<std::size_t>(Segments) + 1);
    const long double span = static_cast<long double>(High) - Low;
    for (int32_t i = 0; i <= Segments; ++i)
        corners[static_cast<std::size_t>(i)] = StoreDouble(Low + i * span / Segments);
    corners.back() = High; // where the extended quotient rounds away from the span, the grid still ends at High
    return corners;
}

#pragma once
// The heights at which contour lines are drawn: about N round values within the surface's z range, every STEP
// from A to B, or the user's own list.

#include <cstdint>
#include <optional>
#include <vector>

struct TContourLevels {
    int32_t Count = 0;                    // about this many round levels within the z range; 0: none asked for
    std::optional<double> From, To, Step; // A:B:STEP: every STEP from A up to B
    std::vector<double> List;             // L1,L2,…: these levels
    bool Asked() const { return Count > 0 || Step || !List.empty(); }
};

// The levels within [ZLow, ZHigh], rising, each once. Round levels are the values at the least step of 1, 2 or 5 ×
// 10^n that gives at most Count of them (and at least two where the range allows). A:B:STEP gives A + k·STEP for
// k = 0, 1, … while at most B, each in extended precision rounded to a double, at most MaxContourLevels of them;
// a list is taken as it is, sorted, without repeats. Levels outside the range cross no cell and are left out.
std::vector<double> ContourLevelValues(const TContourLevels& Levels, double ZLow, double ZHigh);

inline constexpr int32_t MaxContourLevels = 1000;

/*
 * Turns a request for contour levels into a rising list without repeats inside the z range. A
 * count wins over a step and a step over a list; whichever branch fills the vector, the same
 * sorting, merging and range filter finish it.
 */
#include "app/draw/contour_levels.h"

#include <algorithm>
#include <cmath>

#include "app/overlay/tick_values.h"

namespace {

std::vector<double> SteppedLevels(double from, double to, double step)
{
    std::vector<double> levels;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to)) return levels;
    for (int32_t k = 0; static_cast<int32_t>(levels.size()) < MaxContourLevels; ++k) {
        // Multiplying by k afresh keeps rounding errors from piling up as repeated adding would.
        const long double level = from + static_cast<long double>(k) * step;
        if (!(level <= to)) break;
        levels.push_back(static_cast<double>(level));
    }
    return levels;
}

} // namespace

std::vector<double> ContourLevelValues(const TContourLevels& Levels, double ZLow, double ZHigh)
{
    std::vector<double> levels;
    if (Levels.Count > 0) levels = ChooseTicks(ZLow, ZHigh, std::min(Levels.Count, MaxContourLevels)).Values;
    else if (Levels.Step) levels = SteppedLevels(Levels.From.value_or(ZLow), Levels.To.value_or(ZHigh), *Levels.Step);
    else levels = Levels.List;
    std::sort(levels.begin(), levels.end());
    // Only neighbouring equals are merged, so the sort has to come first.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::erase_if(levels, [ZLow, ZHigh](double level) { return !(level >= ZLow && level <= ZHigh); });
    return levels;
}

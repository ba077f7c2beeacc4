// The progress bar's line on terminals of every width.

#include "app/cli/progress_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Asks for the line at row 250 of 500 after 2.5 s and compares it at falling widths. The bar
// shrinks first, then goes with its brackets, and at last the text itself is cut off at the
// terminal's edge.
TEST(ProgressLine, FitsTheTerminalsWidth)
{
    struct Case {
        int Columns;
        std::string Line;
    };
    const Case cases[] = {
        {0, "velmora: drawing [###############...............] 250 of 500 rows, 2.5 s"},
        {200, "velmora: drawing [###############...............] 250 of 500 rows, 2.5 s"},
        {79, "velmora: drawing [###############...............] 250 of 500 rows, 2.5 s"},
        {60, "velmora: drawing [#########.........] 250 of 500 rows, 2.5 s"},
        {47, "velmora: drawing [##...] 250 of 500 rows, 2.5 s"},
        {46, "velmora: drawing 250 of 500 rows, 2.5 s"},
        {20, "velmora: drawing 250"},
    };
    for (const Case& c : cases) {
        const std::string line = ProgressLine(250, 500, 2.5, c.Columns);
        EXPECT_EQ(line, c.Line) << c.Columns;
        // Width 0 gets the full 72-character line, so a length check against it would fail.
        if (c.Columns > 0) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(c.Columns));
        }
    }
    // More rows than planned show as all of them.
    EXPECT_EQ(ProgressLine(9, 4, 1.0, 0), "velmora: drawing [##############################] 4 of 4 rows, 1.0 s");
}

} // namespace

// velmora --render with a size of its own far wider than high: the picture window keeps a height, and the
// picture is drawn.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

TEST(SizedWindow, APictureFarWiderThanHighIsDrawn)
{
    TTempFolder temp("sized_window");
    for (const char* size : {"16384x8", "1500x1", "2000x1", "16384x1"}) {
        SCOPED_TRACE(size);
        const std::string path = temp.Path() + "/wide.png";
        const TCommandRun run = RunVelmora({"--render", path, "--size", size, "--segm-x", "4", "--segm-y", "4"});
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_FALSE(ReadFile(path).empty());
    }
}

} // namespace

// The mesh built on a second thread while the calling thread sweeps, against the mesh built between the rows: the
// same file bytes in every format, the same result, message and fault, the same part kept when the sweep ends
// early, and nothing left behind when the file is abandoned. The second thread is forced, on any machine and on
// one CPU too.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/mesh/surface_mesh.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"
#include "tests/file_probe.h"
#include "tests/one_cpu_probe.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

// A panel, the drawing's options, and after how many rows (if any) a window's Cancel throws from AfterRow.
struct TCase {
    const char* Name;
    TPanel Panel;
    bool SkipUndefined = false;
    int32_t CancelAfterRow = 0;
};

const TCase Cases[] = {
    {"waves", {{{F::Rov, "SIN(3*X)*COS(2*Y)"}, {F::SegmX, "45"}, {F::SegmY, "31"}}}},
    {"drifting steps", DriftingStepsPanel},
    {"holes", {{{F::Rov, "SQRT(X*X+Y*Y-0.7)+SQRT(4-X*X)*Y/3"}, {F::SegmX, "40"}, {F::SegmY, "40"}}}, true},
    // the one zero of the divisor, (0.5, 1), is the third corner of the tenth cell of the twelfth row: the
    // formula's message ends the sweep mid-grid and mid-row
    {"message mid-row",
     {{{F::Rov, "1/(X-0.5+(Y-1)*(Y-1)*100)"},
       {F::BoundX1, "-2"},
       {F::BoundX2, "2"},
       {F::BoundY1, "-2"},
       {F::BoundY2, "2"},
       {F::SegmX, "16"},
       {F::SegmY, "16"}}}},
    // from 1 at y = 0 to beyond a double at the next row, with no height between that an STL file cannot hold
    {"overflow mid-grid", {{{F::Rov, "EXP(Y*8000)"}, {F::SegmX, "33"}, {F::SegmY, "40"}}}},
    {"rows that never end", {{{F::BoundY1, "2"}, {F::BoundY2, "2"}, {F::SegmX, "20"}, {F::SegmY, "30"}}}},
    {"cancelled", {{{F::Rov, "X*Y"}, {F::SegmX, "30"}, {F::SegmY, "30"}}}, false, 7},
};

const TMeshFormat Formats[] = {TMeshFormat::Stl, TMeshFormat::Obj, TMeshFormat::Ply};

struct TCancelled : std::runtime_error {
    TCancelled() : std::runtime_error("cancelled") {}
};

// How a mesh came out: the sweep's result, what ended it, and the file as kept (--keep-partial) or abandoned.
struct TMeshRun {
    TSurfaceMeshResult Result;
    std::string Thrown;
    int32_t RowsSeen = 0;
    bool Finished = false;
    std::string Kept;
    bool AbandonedLeftAFile = false;
};

class MeshPipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "mesh_pipeline_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // Sweeps the case into a mesh once to keep and once to abandon.
    TMeshRun Run(const TCase& c, TMeshFormat format, double thickness, TMeshThreads threads)
    {
        TMeshRun run;
        for (const bool keep : {true, false}) {
            TDraw3D draw;
            draw.PrepareImage(100, 100);
            TFunctionLimits limits;
            TSweepParams params;
            EXPECT_FALSE(ReadParameters(TextsOf(c.Panel), draw, limits, params));
            TSweepOptions options;
            options.StopWhenRowsStall = true;
            options.Drawing.SkipUndefined = c.SkipUndefined;
            int32_t rows = 0;
            options.AfterRow = [&rows, &c] {
                if (++rows == c.CancelAfterRow) throw TCancelled{};
            };
            TMeshOptions meshOptions;
            meshOptions.Format = format;
            meshOptions.SolidThickness = thickness;
            meshOptions.Recipe = "a recipe";
            const std::string path = folder + (keep ? "/kept" : "/abandoned");
            TMeshBuilder builder;
            std::string error;
            EXPECT_TRUE(StartMesh(builder, path, meshOptions, error)) << error;
            try {
                run.Result = SweepIntoMesh(builder, draw, limits, params, options, threads);
            } catch (const FloatFault& fault) {
                run.Thrown = std::string("fault: ") + fault.what();
            } catch (const TCancelled& cancelled) {
                run.Thrown = cancelled.what();
            }
            run.RowsSeen = rows;
            if (keep) {
                EndMeshRecipe(builder, "ended");
                run.Finished = FinishMesh(builder, error);
                run.Kept = ReadFile(path);
            } else {
                AbandonMesh(builder);
                run.AbandonedLeftAFile = access(path.c_str(), F_OK) == 0;
                EXPECT_TRUE(ReadFile(folder + "/kept") == run.Kept);
            }
        }
        return run;
    }

    void ExpectSameRuns(const TMeshRun& two, const TMeshRun& one)
    {
        EXPECT_EQ(two.Result.WriteFailed, one.Result.WriteFailed);
        EXPECT_EQ(two.Result.Sweep.End, one.Result.Sweep.End);
        EXPECT_EQ(two.Result.Sweep.Message, one.Result.Sweep.Message);
        EXPECT_EQ(two.Result.Sweep.Rows, one.Result.Sweep.Rows);
        EXPECT_EQ(two.Result.Sweep.Cells, one.Result.Sweep.Cells);
        EXPECT_EQ(two.Result.Sweep.SkippedCells, one.Result.Sweep.SkippedCells);
        EXPECT_EQ(two.Thrown, one.Thrown);
        EXPECT_EQ(two.RowsSeen, one.RowsSeen);
        EXPECT_EQ(two.Finished, one.Finished);
        EXPECT_TRUE(two.Kept == one.Kept) << "files of " << two.Kept.size() << " and " << one.Kept.size() << " bytes";
        EXPECT_FALSE(two.AbandonedLeftAFile);
        EXPECT_FALSE(one.AbandonedLeftAFile);
    }

    std::string folder;
};

TEST_F(MeshPipeline, TwoThreadsWriteTheOneThreadsBytesHoweverTheSweepEnds)
{
    for (const TCase& c : Cases) {
        for (const TMeshFormat format : Formats) {
            for (const double thickness : {0.0, 0.5}) {
                SCOPED_TRACE(std::string(c.Name) + ", format " + std::to_string(static_cast<int>(format)) + ", solid " +
                             std::to_string(thickness));
                const TMeshRun one = Run(c, format, thickness, TMeshThreads::OneThread);
                const TMeshRun two = Run(c, format, thickness, TMeshThreads::TwoThreads);
                ExpectSameRuns(two, one);
                EXPECT_FALSE(one.Kept.empty());
            }
        }
    }
}

TEST_F(MeshPipeline, CasesEndAsTheirNamesSay)
{
    EXPECT_EQ(Run(Cases[0], TMeshFormat::Stl, 0.0, TMeshThreads::TwoThreads).Result.Sweep.End, TSweepEnd::Finished);
    EXPECT_GT(Run(Cases[2], TMeshFormat::Stl, 0.0, TMeshThreads::TwoThreads).Result.Sweep.SkippedCells, 0);
    const TMeshRun message = Run(Cases[3], TMeshFormat::Stl, 0.0, TMeshThreads::TwoThreads);
    EXPECT_EQ(message.Result.Sweep.End, TSweepEnd::Message);
    EXPECT_EQ(message.RowsSeen, 11);
    const TMeshRun overflow = Run(Cases[4], TMeshFormat::Stl, 0.0, TMeshThreads::TwoThreads);
    EXPECT_TRUE(!overflow.Thrown.empty() || overflow.Result.Sweep.End == TSweepEnd::Message);
    EXPECT_GT(overflow.RowsSeen, 4);
    EXPECT_EQ(Run(Cases[5], TMeshFormat::Stl, 0.0, TMeshThreads::TwoThreads).Result.Sweep.End, TSweepEnd::RowsStalled);
    EXPECT_EQ(Run(Cases[6], TMeshFormat::Stl, 0.0, TMeshThreads::TwoThreads).Thrown, "cancelled");
}

TEST_F(MeshPipeline, ASecondThreadOnOneCpuWritesTheSameBytes)
{
    const TOnOneCpu oneCpu;
    for (const TCase& c : {Cases[0], Cases[3]}) {
        SCOPED_TRACE(c.Name);
        ExpectSameRuns(Run(c, TMeshFormat::Obj, 1.0, TMeshThreads::TwoThreads),
                       Run(c, TMeshFormat::Obj, 1.0, TMeshThreads::OneThread));
    }
}

} // namespace

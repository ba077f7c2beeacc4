// What a mesh keeps until its end waits beside the file it is for, on its disk, without a name.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "app/mesh/mesh_builder.h"
#include "tests/file_probe.h"
#include "tests/mesh/mesh_probe.h"
#include "tests/temp_folder.h"

namespace {

// Where the open file's descriptor leads, as the system names it ("FOLDER/#123 (deleted)" for an unnamed file).
std::string Place(int descriptor)
{
    char target[4096];
    const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), target, sizeof target);
    return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

TEST(MeshSpool, WaitsBesideTheFileWithoutAName)
{
    TTempFolder temp("mesh_spool");
    for (const char* name : {"solid.ply", "solid.obj", "solid.stl"}) {
        SCOPED_TRACE(name);
        TMeshBuilder builder;
        TMeshOptions options;
        options.Format = *MeshFormatFor(name);
        options.SolidThickness = 1.0;
        std::string error;
        ASSERT_TRUE(StartMesh(builder, temp.Path() + "/" + name, options, error)) << error;
        const TMeshWriter& writer = builder.Writer;
        for (const TSpool* spool : {&writer.Vertices, &writer.Faces, &writer.Edges}) {
            if (spool->Descriptor < 0) continue; // an STL solid keeps only its edges
            const std::string place = Place(spool->Descriptor);
            EXPECT_EQ(place.rfind(temp.Path() + "/", 0), 0u) << place;
            EXPECT_TRUE(place.ends_with(" (deleted)")) << place;
        }
        EXPECT_GE(writer.Edges.Descriptor, 0);
        FeedGrid(builder, TTestGrid{}, [](double x, double y) { return x - y; });
        ASSERT_TRUE(FinishMesh(builder, error)) << error;
        EXPECT_EQ(Names(temp.Path()).count(name), 1u);
    }
    EXPECT_EQ(Names(temp.Path()), (std::set<std::string>{"solid.obj", "solid.ply", "solid.stl"}));
}

} // namespace

// What the windows open off the GUI thread, without the windows: a recipe with the data it names, a data file, and
// a dropped file taken as whichever of the two it is.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/image_io/picture_file.h"
#include "app/jobs/file_opening.h"
#include "app/panel/picture_recipe.h"
#include "tests/temp_folder.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A small picture whose recipe is Recipe.
void WritePicture(const std::string& path, const TRecipe& recipe)
{
    TPicture picture;
    PreparePicture(picture, 4, 4);
    ClearPicture(picture, 10, 20, 30);
    const std::vector<uint8_t> bytes = EncodePicture(picture, TPictureFormat::Png, RecipeChunks(recipe));
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

const std::string Grid = ",0,1,2\n0,1,2,3\n1,4,nan,6\n";

TEST(FileOpening, EachRoleTakesWhatItShouldAndSaysWhyNot)
{
    TTempFolder folder("file_opening");
    const std::string grid = folder.Path() + "/grid.txt", plain = folder.Path() + "/plain.png",
                      ragged = folder.Path() + "/ragged.csv", missing = folder.Path() + "/missing.png";
    WriteFile(grid, Grid);
    WriteFile(ragged, "1,2,3\n4,5\n");
    TRecipe recipe;
    recipe.Texts[PanelField::Alfa] = "77";
    WritePicture(plain, recipe);

    const TOpenedFile data = OpenFileAs(grid, TFileRole::Data);
    ASSERT_TRUE(data.Data) << data.Problem;
    EXPECT_TRUE(data.AsData);
    EXPECT_EQ(data.Data->Columns(), 3u);
    EXPECT_EQ(data.DataFile.Path, grid);
    EXPECT_EQ(data.DataFile.Sha256.size(), 64u);

    const TOpenedFile asRecipe = OpenFileAs(grid, TFileRole::Recipe);
    EXPECT_FALSE(asRecipe.Recipe);
    EXPECT_FALSE(asRecipe.AsData);
    EXPECT_FALSE(asRecipe.Problem.empty());

    // Dropped: a picture with a recipe is its recipe, other data is data; neither is refused as the name says.
    const TOpenedFile droppedPicture = OpenFileAs(plain, TFileRole::Dropped);
    ASSERT_TRUE(droppedPicture.Recipe) << droppedPicture.Problem;
    EXPECT_EQ(droppedPicture.Recipe->Texts[PanelField::Alfa], "77");
    EXPECT_FALSE(droppedPicture.Data);
    EXPECT_TRUE(OpenFileAs(grid, TFileRole::Dropped).Data);
    const TOpenedFile droppedRagged = OpenFileAs(ragged, TFileRole::Dropped);
    EXPECT_TRUE(droppedRagged.AsData);
    EXPECT_EQ(droppedRagged.Problem, ragged + ":2:4: 2 numbers where the first row has 3");
    const TOpenedFile droppedMissing = OpenFileAs(missing, TFileRole::Dropped);
    EXPECT_FALSE(droppedMissing.AsData);
    EXPECT_EQ(droppedMissing.Problem, OpenFileAs(missing, TFileRole::Recipe).Problem);
}

TEST(FileOpening, ARecipeOpensTheDataItNamesOrSaysWhyItCannot)
{
    TTempFolder folder("file_opening");
    const std::string grid = folder.Path() + "/grid.csv", picture = folder.Path() + "/from-data.png";
    WriteFile(grid, Grid);
    const TOpenedFile data = OpenFileAs(grid, TFileRole::Data);
    ASSERT_TRUE(data.Data);
    TRecipe recipe;
    recipe.DataFile = data.DataFile;
    recipe.DataFile.Packed.clear(); // looked for by name
    WritePicture(picture, recipe);

    const TOpenedFile opened = OpenFileAs(picture, TFileRole::Recipe);
    ASSERT_TRUE(opened.Recipe) << opened.Problem;
    ASSERT_TRUE(opened.Data) << opened.DataProblem;
    EXPECT_EQ(opened.Data->Z.size(), data.Data->Z.size());

    WriteFile(grid, Grid + "2,7,8,9\n"); // no longer the data the recipe was drawn from
    const TOpenedFile changed = OpenFileAs(picture, TFileRole::Recipe);
    ASSERT_TRUE(changed.Recipe); // the recipe is taken, its data refused
    EXPECT_FALSE(changed.Data);
    EXPECT_NE(changed.DataProblem.find("is not the data the recipe was drawn from"), std::string::npos)
        << changed.DataProblem;
}

} // namespace

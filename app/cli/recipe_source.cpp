/*
 * Finds the recipe stored in an earlier drawing and merges it into a render request. For a file
 * the suffix of its name chooses the reader; for standard input the first bytes do. A failure
 * gives an empty result, with the reason left in the problem string for the caller to print.
 * TakeRecipe copies recipe values only where the command line gave none, so it has to run after
 * the options are parsed and before the combined request is checked.
 */
#include "app/cli/recipe_source.h"

#include "app/cli/render_animation.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "app/image_io/chunk_reader.h"
#include "app/image_io/picture_file.h"
#include "app/mesh/mesh_options.h"
#include "app/mesh/mesh_recipe.h"
#include "app/panel/picture_recipe.h"
#include "app/vector/figure_recipe.h"

namespace {

std::optional<TRecipe> MeshRecipeOf(const std::string& path, std::string& problem)
{
    const std::optional<std::string> text = ReadMeshRecipe(path, problem);
    if (!text) {
        // The reader's reason is already in problem, so it is wrapped with the path in place. Text
        // that was found but does not parse is reported as damaged further down.
        problem = "'" + path + "': " + problem;
        return std::nullopt;
    }
    std::optional<TRecipe> recipe = ParseRecipe(*text, problem);
    if (!recipe) problem = "the recipe in " + path + " is damaged: " + problem;
    return recipe;
}

// A vector figure may be far longer than a PNG: up to about 50 MB of polygons, and its recipe comes last.
constexpr std::size_t MaxFigureFileBytes = std::size_t{256} << 20;

// A figure's bytes start so; a PNG's never do.
bool IsFigureStart(std::span<const uint8_t> bytes)
{
    // Input shorter than five bytes gives a shorter view, which equals neither start and so counts
    // as no figure.
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 5));
    return start == "%PDF-" || start == "<?xml";
}

std::optional<TRecipe> FigureRecipeFromBytes(const std::vector<uint8_t>& bytes, const std::string& path,
                                             std::string& problem)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<std::string> recipeText = FigureRecipe(text, problem);
    if (!recipeText) {
        problem = "'" + path + "': " + problem;
        return std::nullopt;
    }
    std::optional<TRecipe> recipe = ParseRecipe(*recipeText, problem);
    if (!recipe) problem = "the recipe in " + path + " is damaged: " + problem;
    return recipe;
}

std::optional<TRecipe> FigureRecipeOf(const std::string& path, std::string& problem)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(path, MaxFigureFileBytes, problem);
    if (!bytes) return std::nullopt;
    return FigureRecipeFromBytes(*bytes, path, problem);
}

// A figure on standard input, whose recipe comes last: read whole, up to the longest figure.
std::optional<TRecipe> FigureRecipeOfStream(TChunkReader& reader, std::string& problem)
{
    std::vector<uint8_t> bytes;
    for (;;) {
        const std::size_t had = bytes.size();
        // Room for 1 MiB is added before each read and cut back to what arrived, so the zeros that
        // resize fills in never reach the parser.
        bytes.resize(had + (std::size_t{1} << 20));
        const std::size_t taken = TakeBytes(reader, bytes.data() + had, bytes.size() - had);
        bytes.resize(had + taken);
        // Checked before the empty read below, so that a failed read is not taken for the end of
        // the figure.
        if (reader.Error != 0) {
            problem = "cannot read standard input: " + std::string(std::strerror(reader.Error));
            return std::nullopt;
        }
        // Exactly 256 MiB still passes. Checking after every read ends an endless stream within
        // one chunk of the limit.
        if (bytes.size() > MaxFigureFileBytes) {
            problem = "standard input is longer than any figure (" + std::to_string(MaxFigureFileBytes >> 20) + " MB)";
            return std::nullopt;
        }
        if (taken == 0) break;
    }
    return FigureRecipeFromBytes(bytes, "standard input", problem);
}

} // namespace

std::optional<TRecipe> RecipeOf(const std::string& Path, std::string& Problem)
{
    if (Path != "-") {
        if (MeshFormatFor(Path)) return MeshRecipeOf(Path, Problem);
        if (FigureFormatFor(Path)) return FigureRecipeOf(Path, Problem);
        return ReadPictureRecipe(Path, Problem);
    }
    // Reading from a terminal would wait for typed bytes, so the user is told how to send a file
    // instead.
    if (isatty(STDIN_FILENO) == 1) {
        Problem = "standard input is a terminal: send the PNG through a pipe or from a file "
                  "(velmora --render OUT --recipe - < in.png)";
        return std::nullopt;
    }
    TChunkReader reader = StreamReader(STDIN_FILENO, MaxPngFileBytes);
    // The bytes are only peeked at, because whichever reader follows needs the input from its
    // first byte.
    if (IsFigureStart(PeekBytes(reader, 5))) return FigureRecipeOfStream(reader, Problem);
    return PictureRecipeFrom(reader, "standard input", Problem);
}

bool TakeRecipe(TRenderRequest& Request, std::string& Problem)
{
    // A failure returns before Request is changed.
    const std::optional<TRecipe> recipe = RecipeOf(Request.RecipePath, Problem);
    if (!recipe) return false;
    TOptionValues recipeValues = RecipeValues(*recipe);
    // A frame file's recipe names its frame: into an animation's OUT it draws the whole animation.
    if (NamesAnAnimation(Request.OutPath)) recipeValues.Motion.Frame = -1;
    // Given marks what the command line set: with --recipe in.png --alfa 30, the 30 stays and the
    // options not given come from the recipe. Rows without a RecipeKey are left as they were
    // parsed.
    for (const TOptionRow& row : OptionRows)
        if (row.RecipeKey && !Request.Given[RowIndex(row)]) CopyOptionValue(row, recipeValues, Request);
    // The data's hash and bytes are those of the recipe's data, not of a file given in its place.
    if (!Request.Given[RowIndex(*FindOptionRow("--data"))]) Request.DataFile = recipe->DataFile;
    return true;
}

/*
 * Finds the recipe text inside a picture and parses it. PictureRecipeFrom chooses between
 * WebPRecipe and PngRecipe by the first bytes, not by the file's name, and both hand the text they
 * find to Parsed. The entries for a path and for bytes in memory only set up a TChunkReader and
 * then take that same path. On failure the result is empty and the reason is in the problem text.
 * RecipeChunks is the writing side and uses the same keyword that PngRecipe searches for.
 */
#include "app/panel/picture_recipe.h"

#include <unistd.h>

#include <algorithm>

#include "app/image_io/animated_webp.h"
#include "app/image_io/picture_file.h"
#include "app/image_io/webp_chunk.h"
#include "app/panel/version.h"

namespace {

// "RIFF", the size, "WEBP".
bool IsWebP(std::span<const uint8_t> bytes)
{
    // The length is tested first, so an input shorter than twelve bytes gives false and is not
    // read past its end.
    const auto at = [&](std::size_t offset, const char* text) {
        return bytes.size() >= offset + 4 && std::equal(text, text + 4, bytes.begin() + static_cast<long>(offset));
    };
    return at(0, "RIFF") && at(8, "WEBP");
}

std::optional<TRecipe> Parsed(const std::string& text, const std::string& name, std::string& problem)
{
    std::optional<TRecipe> recipe = ParseRecipe(text, problem);
    // The parser's own message becomes the tail of the new one, which adds the name of the
    // picture.
    if (!recipe) problem = "the recipe in " + name + " is damaged: " + problem;
    return recipe;
}

std::optional<TRecipe> WebPRecipe(TChunkReader& reader, const std::string& name, std::string& problem)
{
    TWebPChunkProblem found = TWebPChunkProblem::None;
    const std::optional<std::string> text = FindWebPChunk(reader, WebPRecipeFourcc, MaxRecipeBytes, found);
    // Asked before the search result is looked at, so that a failed read is reported as such and
    // not as a picture without a recipe.
    if (const std::optional<std::string> failure = ReaderProblem(reader, name)) {
        problem = *failure;
        return std::nullopt;
    }
    switch (found) {
    // Relies on FindWebPChunk returning a text whenever it reports None; text is not tested before
    // it is used.
    case TWebPChunkProblem::None: return Parsed(*text, name, problem);
    case TWebPChunkProblem::NotWebP: problem = name + " is not a WebP file"; break;
    case TWebPChunkProblem::NotThere: problem = name + " carries no recipe"; break;
    case TWebPChunkProblem::TooLong:
        problem = "the recipe in " + name + " is damaged: a recipe longer than any recipe";
        break;
    }
    return std::nullopt;
}

std::optional<TRecipe> PngRecipe(TChunkReader& reader, const std::string& name, std::string& problem)
{
    TPngTextProblem found = TPngTextProblem::None;
    const std::optional<std::string> text = FindPngText(reader, RecipeKeyword, MaxRecipeBytes, found);
    if (const std::optional<std::string> failure = ReaderProblem(reader, name)) {
        problem = *failure;
        return std::nullopt;
    }
    if (!text) {
        // A text cut short is worded here as damage to the recipe chunk; the other results use the
        // general PNG messages.
        problem = found == TPngTextProblem::TextCutShort ? name + " is damaged (the recipe chunk is cut short)"
                                                         : PngTextProblemText(found, name, RecipeKeyword);
        return std::nullopt;
    }
    return Parsed(*text, name, problem);
}

} // namespace

bool NamesWebP(std::string_view Path)
{
    std::string suffix(FileSuffix(Path));
    // Changes only the letters A to Z, whatever the locale, so "Plot.WebP" counts as a WebP name.
    for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix == ".webp";
}

std::vector<TPngText> RecipeChunks(const TRecipe& Recipe)
{
    return {{"Software", std::string("Velmora ") + VelmoraVersion}, {RecipeKeyword, RecipeText(Recipe)}};
}

std::optional<TRecipe> PictureRecipeFrom(TChunkReader& Reader, const std::string& Name, std::string& Problem)
{
    // Twelve bytes are what IsWebP needs. They are peeked at, not consumed, because the search
    // that follows needs the file from its first byte. Whatever is not WebP goes to the PNG
    // search, which then reports what is wrong with it.
    if (IsWebP(PeekBytes(Reader, 12))) return WebPRecipe(Reader, Name, Problem);
    return PngRecipe(Reader, Name, Problem);
}

std::optional<TRecipe> PictureRecipeFromBytes(std::span<const uint8_t> Bytes, const std::string& Name,
                                              std::string& Problem)
{
    TChunkReader reader = MemoryReader(Bytes);
    return PictureRecipeFrom(reader, Name, Problem);
}

std::optional<TRecipe> ReadPictureRecipe(const std::string& Path, std::string& Problem)
{
    const int descriptor = OpenRegularFileToRead(Path, Problem);
    if (descriptor < 0) return std::nullopt;
    TChunkReader reader;
    std::optional<TRecipe> recipe;
    // When the reader cannot be set up, its problem text is used without a test, so a failed
    // FileReader must leave one in the reader.
    if (FileReader(reader, descriptor)) recipe = PictureRecipeFrom(reader, Path, Problem);
    else Problem = *ReaderProblem(reader, Path);
    // Reached whether or not a recipe was found, and only when the reader, which works on this
    // descriptor, is no longer needed.
    close(descriptor);
    return recipe;
}

#pragma once
// The recipe a PNG picture carries: a "Software" chunk naming the program and a "Velmora recipe" chunk with the
// recipe's text, readable by any tool that lists a PNG's texts.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/image_io/png_text.h"
#include "app/panel/recipe.h"

inline constexpr const char* RecipeKeyword = "Velmora recipe";

// Whether the name ends in ".webp", in any case: an animated WebP.
bool NamesWebP(std::string_view Path);

// The text chunks of a picture drawn by this recipe.
std::vector<TPngText> RecipeChunks(const TRecipe& Recipe);

// The recipe of the PNG file (or the animated WebP) at Path. Empty, with Problem naming what is wrong, for a file
// that cannot be read, is not a regular file (a named pipe is not waited for), is not a PNG, is damaged, carries
// no recipe, or carries a damaged one. Cheap whatever the file: the chunks before the recipe are passed over
// unread, and a chunk that claims more than the file holds, or more than a recipe may be, is not read.
std::optional<TRecipe> ReadPictureRecipe(const std::string& Path, std::string& Problem);

// The same from Reader (standard input, say: a stream is read up to its limit), which messages call Name.
std::optional<TRecipe> PictureRecipeFrom(TChunkReader& Reader, const std::string& Name, std::string& Problem);

// The recipe in the bytes of a PNG file (or an animated WebP), which messages call Name.
std::optional<TRecipe> PictureRecipeFromBytes(std::span<const uint8_t> Bytes, const std::string& Name,
                                              std::string& Problem);

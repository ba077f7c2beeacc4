// Arbitrary bytes as a recipe's text: every input must be read or refused with a problem named, without touching
// memory it does not own (AddressSanitizer) or undefined behaviour; a recipe that is read writes a text that
// reads back to the same recipe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/panel/recipe.h"

namespace {

void Require(bool Condition)
{
    if (!Condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::string problem;
    const std::optional<TRecipe> recipe = ParseRecipe(text, problem);
    if (!recipe) {
        Require(!problem.empty());
        return 0;
    }
    const std::string written = RecipeText(*recipe);
    std::string again;
    const std::optional<TRecipe> back = ParseRecipe(written, again);
    Require(back.has_value());
    Require(back->Texts.Texts == recipe->Texts.Texts && back->Texts.Disp == recipe->Texts.Disp);
    Require(back->GeneratorStart == recipe->GeneratorStart && back->Ended == recipe->Ended);
    Require(RecipeText(*back) == written);
    return 0;
}

// Arbitrary bytes as a PNG file's: the text reader must find the recipe's text or name a problem, without
// touching memory it does not own (AddressSanitizer), undefined behaviour, or inflating past its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "app/image_io/png_text.h"

namespace {

constexpr std::size_t MaxText = 4096;

void Require(bool Condition)
{
    if (!Condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::span<const uint8_t> bytes(Data, Size);
    for (const char* keyword : {"Velmora recipe", "Software"}) {
        TPngTextProblem problem = TPngTextProblem::None;
        const std::optional<std::string> text = FindPngText(bytes, keyword, MaxText, problem);
        Require(text.has_value() == (problem == TPngTextProblem::None));
        // An uncompressed text is at most its chunk, which the reader passes over beyond the bound.
        if (text) Require(text->size() <= MaxText + std::string(keyword).size() + 8);
        if (!text) Require(!PngTextProblemText(problem, "input", keyword).empty());
    }
    return 0;
}

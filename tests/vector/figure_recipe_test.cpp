// The recipe read back from a figure's bytes: a PDF's Subject as a literal or a UTF-16 hex string, an SVG's
// <metadata> with its entities; and the suffixes that name a figure.

#include <gtest/gtest.h>

#include "app/vector/figure_recipe.h"

namespace {

TEST(FigureFormatFor, PdfAndSvgInAnyCase)
{
    EXPECT_EQ(FigureFormatFor("a.pdf"), TFigureFormat::Pdf);
    EXPECT_EQ(FigureFormatFor("dir.svg/A.PDF"), TFigureFormat::Pdf);
    EXPECT_EQ(FigureFormatFor("b.SvG"), TFigureFormat::Svg);
    for (const char* name : {"a.png", "pdf", "a.pdf/b", "a.pdfx", ".pdf.png", ""})
        EXPECT_EQ(FigureFormatFor(name), std::nullopt) << name;
}

TEST(FigureRecipe, APdfSubjectAsALiteralString)
{
    std::string problem;
    const std::string pdf = "%PDF-1.4\n<< /Title (t) /Subject (formula: \\(X\\)*2 \\\\ a\\nb\\101) >>\n";
    EXPECT_EQ(FigureRecipe(pdf, problem), "formula: (X)*2 \\ a\nbA");
}

TEST(FigureRecipe, APdfSubjectAsUtf16)
{
    std::string problem;
    // "ψ\n𝜋": U+03C8, a line feed, U+1D70B as a surrogate pair.
    const std::string pdf = "%PDF-1.4\n<< /Subject <FEFF03C8000AD835DF0B> >>\n";
    EXPECT_EQ(FigureRecipe(pdf, problem), "\u03c8\n\U0001D70B");
}

TEST(FigureRecipe, AnSvgMetadataWithItsEntities)
{
    std::string problem;
    const std::string text = "a & b < c > \"d\"\nnext\tline";
    const std::string svg =
        "<?xml version=\"1.0\"?>\n<svg><metadata id=\"velmora-recipe\">" + XmlEscaped(text) + "</metadata></svg>\n";
    EXPECT_EQ(FigureRecipe(svg, problem), text);
}

TEST(FigureRecipe, NoRecipeSaysSo)
{
    std::string problem;
    EXPECT_EQ(FigureRecipe("%PDF-1.4\n<< /Title (t) >>\n", problem), std::nullopt);
    EXPECT_EQ(problem, "the PDF carries no recipe");
    EXPECT_EQ(FigureRecipe("<svg></svg>", problem), std::nullopt);
    EXPECT_EQ(problem, "the file is no PDF or SVG figure with a recipe");
    EXPECT_EQ(FigureRecipe("%PDF-1.4\n<< /Subject (cut short", problem), std::nullopt);
    EXPECT_EQ(FigureRecipe("<metadata id=\"velmora-recipe\">&bogus;</metadata>", problem), std::nullopt);
}

} // namespace

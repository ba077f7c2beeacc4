// PDF and SVG figures as a reader sees them: rasterised by poppler and librsvg at the picture's size they are the
// PNG of the same options without roughness, up to anti-aliasing at edges; no seams between facets; the font
// embedded and the texts searchable; valid XML; the same bytes every time and from their own recipe.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/build_paths.h"
#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

struct TRgbImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Rgb; // composed over white where the file has alpha
    const uint8_t* At(int32_t x, int32_t y) const { return Rgb.data() + 3 * (static_cast<std::size_t>(y) * Width + x); }
};

TRgbImage ReadPng(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    TRgbImage read;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return read;
    // Read with alpha and laid over white here, channel by channel as the pictures blend: libpng would compose
    // in linear light.
    image.format = PNG_FORMAT_RGBA;
    read.Width = static_cast<int32_t>(image.width);
    read.Height = static_cast<int32_t>(image.height);
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    for (std::size_t pixel = 0; pixel < rgba.size() / 4; ++pixel) {
        const int a = rgba[4 * pixel + 3];
        for (std::size_t c = 0; c < 3; ++c)
            read.Rgb.push_back(static_cast<uint8_t>((rgba[4 * pixel + c] * a + 255 * (255 - a) + 127) / 255));
    }
    return read;
}

// What a command prints, and whether it ran to a 0 exit.
struct TToolRun {
    bool Ok = false;
    std::string Out;
};

TToolRun RunTool(const std::string& command)
{
    TToolRun run;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.Out.append(buffer, got);
    run.Ok = pclose(pipe) == 0;
    return run;
}

// How far two images of one size differ: the share of pixels where some channel differs by more than 64 (an
// edge anti-aliased one way and not the other), and the mean difference of a channel over all pixels.
struct TDifference {
    double FarShare = 1.0;
    double MeanChannel = 255.0;
};

TDifference DifferenceOf(const TRgbImage& a, const TRgbImage& b)
{
    if (a.Width != b.Width || a.Height != b.Height || a.Rgb.empty()) return {};
    int64_t far = 0, sum = 0;
    for (std::size_t pixel = 0; pixel < a.Rgb.size() / 3; ++pixel) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(a.Rgb[3 * pixel + c] - b.Rgb[3 * pixel + c]);
            largest = std::max(largest, d);
            sum += d;
        }
        far += largest > 64;
    }
    const double pixels = static_cast<double>(a.Rgb.size() / 3);
    return {static_cast<double>(far) / pixels, static_cast<double>(sum) / (3.0 * pixels)};
}

class FigureOutput : public ::testing::Test {
protected:
    TTempFolder temp{"figure_output"};
    const std::string folder = temp.Path();

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    TCommandRun Render(const std::string& name, std::vector<std::string> options)
    {
        options.insert(options.begin(), {"--render", Path(name)});
        TCommandRun run = RunVelmora(options);
        EXPECT_EQ(run.Exit, 0) << name << ": " << run.Err;
        return run;
    }

    // The PDF at Dpi pixels an inch as its page says: its picture's size in pixels.
    TRgbImage RasterisePdf(const std::string& name, int32_t dpi = 72)
    {
        const TToolRun run = RunTool("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + Path(name) + "' '" +
                                     Path(name + ".raster") + "'");
        EXPECT_TRUE(run.Ok) << run.Out << " (scripts/install-deps.sh test installs poppler-utils)";
        return ReadPng(Path(name + ".raster.png"));
    }

    TRgbImage RasteriseSvg(const std::string& name, int32_t dpi = 96)
    {
        const std::string d = std::to_string(dpi);
        const TToolRun run = RunTool("rsvg-convert --dpi-x " + d + " --dpi-y " + d + " -o '" +
                                     Path(name + ".raster.png") + "' '" + Path(name) + "'");
        EXPECT_TRUE(run.Ok) << run.Out << " (scripts/install-deps.sh test installs librsvg2-bin)";
        return ReadPng(Path(name + ".raster.png"));
    }
};

const std::vector<std::string> FigureOptions = {"--axes",
                                                "--palette",
                                                "viridis",
                                                "--segm-x",
                                                "40",
                                                "--segm-y",
                                                "36",
                                                "--size",
                                                "420x320",
                                                "--title",
                                                "Vlna \u03c8(x, y) & <sp\u00e1d>",
                                                "--xlabel",
                                                "d\u00e9lka x\u2081 [m]",
                                                "--ylabel",
                                                "\u0161\u00ed\u0159ka y [m]",
                                                "--zlabel",
                                                "v\u00fd\u0161ka \u03b6",
                                                "--cblabel",
                                                "\u03c8 [J/m\u00b2]",
                                                "--fit"};

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

TEST_F(FigureOutput, RasterisedTheyAreThePngWithoutRoughnessUpToTheEdges)
{
    // The PNG drawn far cells first as the figures always are, without the noise they never have.
    Render("figure.png", With(FigureOptions, {"--rough", "0", "--far-first"}));
    const TRgbImage png = ReadPng(Path("figure.png"));
    ASSERT_EQ(png.Width, 420);
    struct TCase {
        const char* Name;
        std::vector<std::string> More;
        bool Pdf;
        int32_t Dpi;
    };
    const TCase cases[] = {
        {"figure.pdf", {}, true, 72},
        {"figure.svg", {}, false, 96},
        {"figure300.PDF", {"--dpi", "300"}, true, 300},
        {"figure300.Svg", {"--dpi", "300"}, false, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Render(c.Name, With(FigureOptions, c.More));
        const TRgbImage raster = c.Pdf ? RasterisePdf(c.Name, c.Dpi) : RasteriseSvg(c.Name, c.Dpi);
        ASSERT_EQ(raster.Width, 420);
        ASSERT_EQ(raster.Height, 320);
        const TDifference difference = DifferenceOf(png, raster);
        EXPECT_LT(difference.FarShare, 0.03);
        EXPECT_LT(difference.MeanChannel, 3.0);
    }
}

// A plane's cells all have one colour: wherever the PNG is that colour all around, the rasterised figure must be
// too, within 4 of 255 in every channel (a viewer's rounding of coverage), which a hairline gap between two
// polygons, showing the background through, would break.
TEST_F(FigureOutput, NeighbouringFacetsLeaveNoSeams)
{
    const std::vector<std::string> plane = {"--formula", "0.2*X+0.1*Y", "--segm-x", "90", "--segm-y", "90", "--rough",
                                            "0",         "--far-first", "--alfa",   "33", "--beta",   "41"};
    Render("plane.png", plane);
    Render("plane.pdf", plane);
    Render("plane.svg", plane);
    const TRgbImage png = ReadPng(Path("plane.png"));
    const uint8_t* middle = png.At(png.Width / 2, png.Height / 2);
    for (const TRgbImage& raster : {RasterisePdf("plane.pdf"), RasteriseSvg("plane.svg")}) {
        ASSERT_EQ(raster.Width, png.Width);
        int64_t inside = 0, seams = 0;
        int worst = 0;
        for (int32_t y = 3; y < png.Height - 3; ++y)
            for (int32_t x = 3; x < png.Width - 3; ++x) {
                bool all = true;
                for (int32_t dy = -3; dy <= 3 && all; ++dy)
                    for (int32_t dx = -3; dx <= 3 && all; ++dx)
                        all = std::equal(middle, middle + 3, png.At(x + dx, y + dy));
                if (!all) continue;
                ++inside;
                int largest = 0;
                for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(raster.At(x, y)[c] - middle[c]));
                worst = std::max(worst, largest);
                seams += largest > 4;
            }
        EXPECT_GT(inside, 50000);
        EXPECT_EQ(seams, 0) << "worst " << worst;
    }
}

TEST_F(FigureOutput, ThePdfEmbedsItsFontAndItsTextsCanBeFound)
{
    Render("texts.pdf", FigureOptions);
    const TToolRun fonts = RunTool("pdffonts '" + Path("texts.pdf") + "'");
    ASSERT_TRUE(fonts.Ok) << fonts.Out;
    EXPECT_NE(fonts.Out.find("DejaVuSans"), std::string::npos) << fonts.Out;
    // Every font listed is embedded as a subset: the columns emb and sub say yes.
    std::size_t lines = 0;
    for (std::size_t at = fonts.Out.find("DejaVuSans"); at != std::string::npos;
         at = fonts.Out.find("DejaVuSans", at + 1), ++lines) {
        const std::string line = fonts.Out.substr(at, fonts.Out.find('\n', at) - at);
        EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;
    }
    EXPECT_GT(lines, 0u);
    const TToolRun text = RunTool("pdftotext '" + Path("texts.pdf") + "' -");
    ASSERT_TRUE(text.Ok) << text.Out;
    for (const char* wanted :
         {"Vlna \u03c8(x, y) & <sp\u00e1d>", "d\u00e9lka x\u2081 [m]", "\u0161\u00ed\u0159ka y [m]",
          "v\u00fd\u0161ka \u03b6", "\u03c8 [J/m\u00b2]", "-0.5", "-1.5", "-2"})
        EXPECT_NE(text.Out.find(wanted), std::string::npos) << wanted << " in\n" << text.Out;
}

TEST_F(FigureOutput, TheSvgIsValidXmlWithItsTextsAsText)
{
    Render("texts.svg", FigureOptions);
    const TToolRun lint = RunTool("xmllint --noout '" + Path("texts.svg") + "'");
    EXPECT_TRUE(lint.Ok) << lint.Out << " (scripts/install-deps.sh test installs libxml2-utils)";
    const std::string svg = ReadFile(Path("texts.svg"));
    EXPECT_NE(svg.find(">Vlna \u03c8(x, y) &amp; &lt;sp\u00e1d&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find(">d\u00e9lka x\u2081 [m]</text>"), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"DejaVu Sans\""), std::string::npos);
}

TEST_F(FigureOutput, TheSameOptionsAndTheirRecipeWriteTheSameBytes)
{
    for (const char* name : {"same.pdf", "same.svg"}) {
        SCOPED_TRACE(name);
        Render(name, FigureOptions);
        const std::string first = ReadFile(Path(name));
        Render(std::string("again-") + name, FigureOptions);
        EXPECT_EQ(ReadFile(Path(std::string("again-") + name)), first);
        Render(std::string("recipe-") + name, {"--recipe", Path(name)});
        EXPECT_EQ(ReadFile(Path(std::string("recipe-") + name)), first);
    }
    // From standard input as well.
    const TToolRun piped = RunTool("'" + std::string(VelmoraExecutable) + "' --render '" + Path("piped.svg") +
                                   "' --recipe - < '" + Path("same.svg") + "'");
    EXPECT_TRUE(piped.Ok) << piped.Out;
    EXPECT_EQ(ReadFile(Path("piped.svg")), ReadFile(Path("same.svg")));
    // The recipe of either draws the other.
    Render("from-svg.pdf", {"--recipe", Path("same.svg")});
    EXPECT_EQ(ReadFile(Path("from-svg.pdf")), ReadFile(Path("same.pdf")));
}

// Each piece of a contour line names its level as the recipe writes it, lies among the facets where its cell was
// drawn (the floor's before every facet), and the figure's recipe draws it again to the byte.
TEST_F(FigureOutput, TheSvgsContourLinesNameTheirLevelsAmongTheFacets)
{
    const std::vector<std::string> options = {"--contour-levels",
                                              "-0.5,-1.25,-3",
                                              "--contours-on",
                                              "both",
                                              "--far-first",
                                              "--segm-x",
                                              "20",
                                              "--segm-y",
                                              "20"};
    Render("contours.svg", options);
    const std::string svg = ReadFile(Path("contours.svg"));
    EXPECT_NE(svg.find("contour-levels"), std::string::npos);
    std::vector<std::string> levels;
    const std::size_t facets = svg.find("<g>\n");
    const std::size_t firstFacet = svg.find("fill=\"#", facets);
    std::size_t floorPieces = 0, surfacePieces = 0;
    for (std::size_t at = svg.find("class=\"contour\""); at != std::string::npos;
         at = svg.find("class=\"contour\"", at + 1)) {
        const std::size_t level = svg.find("data-level=\"", at) + 12;
        const std::string text = svg.substr(level, svg.find('"', level) - level);
        if (std::find(levels.begin(), levels.end(), text) == levels.end()) levels.push_back(text);
        EXPECT_GT(at, facets);
        ++(at < firstFacet ? floorPieces : surfacePieces);
    }
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<std::string>{"-0.5", "-1.25", "-3"}));
    EXPECT_GT(floorPieces, 20u);
    EXPECT_GT(surfacePieces, 20u);
    const TToolRun lint = RunTool("xmllint --noout '" + Path("contours.svg") + "'");
    EXPECT_TRUE(lint.Ok) << lint.Out;
    Render("recipe-contours.svg", {"--recipe", Path("contours.svg")});
    EXPECT_EQ(ReadFile(Path("recipe-contours.svg")), svg);
}

TEST_F(FigureOutput, ATransparentBackgroundIsLeftOut)
{
    Render("clear.svg", {"--background", "none", "--segm-x", "8", "--segm-y", "8"});
    Render("white.svg", {"--background", "white", "--segm-x", "8", "--segm-y", "8"});
    EXPECT_EQ(ReadFile(Path("clear.svg")).find("<rect width="), std::string::npos);
    EXPECT_NE(ReadFile(Path("white.svg")).find("<rect width=\"500\" height=\"500\" fill=\"#ffffff\"/>"),
              std::string::npos);
}

// A PNG without a background, laid over white, is the PNG drawn on white: exact where a cell covers a pixel,
// within a step of rounding where a text's edge was blended over the background.
TEST_F(FigureOutput, APngWithoutABackgroundOverWhiteIsThePngOnWhite)
{
    const std::vector<std::string> options = {"--axes",   "--palette",   "magma",    "--title", "Pr\u016fhledn\u00e9",
                                              "--segm-x", "12",          "--segm-y", "12",      "--size",
                                              "240x200",  "--generator", "0"};
    Render("clear.png", With(options, {"--background", "none"}));
    Render("white.png", With(options, {"--background", "white"}));
    const std::string clear = ReadFile(Path("clear.png"));
    ASSERT_GT(clear.size(), 26u);
    EXPECT_EQ(clear[25], 6); // colour type RGBA
    const TRgbImage overWhite = ReadPng(Path("clear.png")), onWhite = ReadPng(Path("white.png"));
    ASSERT_EQ(overWhite.Rgb.size(), onWhite.Rgb.size());
    int largest = 0;
    for (std::size_t i = 0; i < overWhite.Rgb.size(); ++i)
        largest = std::max(largest, std::abs(overWhite.Rgb[i] - onWhite.Rgb[i]));
    EXPECT_LE(largest, 2);
    // Its recipe keeps the background left out.
    Render("clear-again.png", {"--recipe", Path("clear.png")});
    EXPECT_EQ(ReadFile(Path("clear-again.png")), clear);
    // Frame files too; the frame drawn alone is the same file.
    Render("f%d.png", With(options, {"--background", "none", "--frames", "2", "--turn", "90"}));
    const std::string frame = ReadFile(Path("f1.png"));
    ASSERT_GT(frame.size(), 26u);
    EXPECT_EQ(frame[25], 6);
    Render("one.png", With(options, {"--background", "none", "--frames", "2", "--turn", "90", "--frame", "1"}));
    EXPECT_EQ(ReadFile(Path("one.png")), frame);
}

TEST_F(FigureOutput, TooManyCellsGoInAsAnImageUnderVectorTexts)
{
    struct TCase {
        const char* Name;
        const char* Segments;
        const char* Said;
    };
    // An SVG takes three times a PDF's bytes a cell: it holds fewer cells as polygons.
    const TCase cases[] = {
        {"large.pdf", "1340", "1798281 cells are more than 1750000 for polygons: the surface goes into"},
        {"large.svg", "800", "641601 cells are more than 600000 for polygons: the surface goes into"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCommandRun run = Render(c.Name, {"--segm-x", c.Segments, "--segm-y", c.Segments, "--size", "300x200",
                                                "--axes", "--title", "Velk\u00e1 m\u0159\u00ed\u017eka"});
        EXPECT_NE(run.Err.find(c.Said), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("as an image of 600x400 pixels"), std::string::npos) << run.Err;
        // Its recipe is the figure's as asked.
        Render(std::string("again-") + c.Name, {"--recipe", Path(c.Name)});
        EXPECT_EQ(ReadFile(Path(std::string("again-") + c.Name)), ReadFile(Path(c.Name)));
    }
    const TToolRun images = RunTool("pdfimages -list '" + Path("large.pdf") + "'");
    EXPECT_NE(images.Out.find(" 600   400 "), std::string::npos) << images.Out;
    const TToolRun text = RunTool("pdftotext '" + Path("large.pdf") + "' -");
    EXPECT_NE(text.Out.find("Velk\u00e1 m\u0159\u00ed\u017eka"), std::string::npos) << text.Out;
    const std::string svg = ReadFile(Path("large.svg"));
    EXPECT_NE(svg.find("<image x=\"0\" y=\"0\" width=\"300\" height=\"200\""), std::string::npos);
    EXPECT_NE(svg.find(">Velk\u00e1 m\u0159\u00ed\u017eka</text>"), std::string::npos);
    // Just below, polygons.
    const TCommandRun below = Render("below.svg", {"--segm-x", "773", "--segm-y", "774", "--size", "300x200"});
    EXPECT_EQ(below.Err, "");
    EXPECT_EQ(ReadFile(Path("below.svg")).find("<image"), std::string::npos);
}

TEST_F(FigureOutput, TheUsersWordsNeedTheAxes)
{
    const TCommandRun run = RunVelmora({"--render", Path("words.pdf"), "--title", "T"});
    EXPECT_EQ(run.Exit, 64) << run.Err;
    EXPECT_NE(run.Err.find("--title needs --axes"), std::string::npos) << run.Err;
}

} // namespace

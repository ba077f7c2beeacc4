// A picture's recipe as text and in the PNG's text chunks: what is written reads back the same, and a damaged
// recipe is refused with what is wrong with it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/image_io/picture_png.h"
#include "app/image_io/png_text.h"
#include "app/panel/picture_recipe.h"
#include "app/panel/recipe.h"

namespace {

// Takes recipes through RecipeText and ParseRecipe, and through the text chunks of real PNG files,
// and compares both the values and the exact wording of each problem. The recipe built here, full
// of awkward bytes and limits, serves the text tests and the PNG tests alike. The PNG tests share
// one fixture that writes a tiny picture to a temporary file; a test then damages or replaces that
// file before reading it. Two helpers build chunks by hand for a form of text the tests need to
// place themselves.
TRecipe OddRecipe()
{
    TRecipe recipe;
    recipe.Texts[PanelField::Rov] = "SIN(X)\\*\nCOS(Y)\xff\xfe \xc3\xa1 \x01";
    recipe.Texts[PanelField::Alfa] = " -20,5 ";
    recipe.Texts[PanelField::SegmX] = "1e3";
    recipe.Texts.Disp = true;
    recipe.Drawing.FarFirst = true;
    recipe.GeneratorStart = 4294967295u;
    recipe.Ended = "Záporný argument odmocniny";
    return recipe;
}

TEST(Recipe, ReadsBackWhatItWrote)
{
    const TRecipe recipe = OddRecipe();
    const std::string text = RecipeText(recipe);
    std::string problem;
    const std::optional<TRecipe> back = ParseRecipe(text, problem);
    ASSERT_TRUE(back) << problem;
    // The edits are compared as texts, not as numbers, so the blanks and the comma of " -20,5 "
    // have to survive too.
    EXPECT_EQ(back->Texts.Texts, recipe.Texts.Texts);
    EXPECT_EQ(back->Texts.Disp, true);
    EXPECT_EQ(back->Drawing.FreeView, false);
    EXPECT_EQ(back->Drawing.FarFirst, true);
    EXPECT_EQ(back->GeneratorStart, 4294967295u);
    EXPECT_EQ(back->Ended, recipe.Ended);
    // OddRecipe never sets a version; a new recipe brings the program's own.
    EXPECT_EQ(back->Version, VelmoraVersion);
    // One line a value, readable: the formula's odd bytes are escaped, the Czech letters are not.
    EXPECT_NE(text.find("formula: SIN(X)\\\\*\\nCOS(Y)\\xFF\\xFE \xc3\xa1 \\x01\n"), std::string::npos) << text;
    // The first blank after the colon is the separator and the second belongs to the value, as
    // does the one before the line's end.
    EXPECT_NE(text.find("alfa:  -20,5 \n"), std::string::npos);
    EXPECT_NE(text.find("far-first: yes\n"), std::string::npos);
    EXPECT_NE(text.find("generator: 4294967295\n"), std::string::npos);
    EXPECT_NE(text.find(std::string("\nversion: ") + VelmoraVersion + "\nended: "), std::string::npos) << text;
}

TEST(Recipe, ARecipeWithoutTheVersionReadsAsOneOfTheFirstVersion)
{
    std::string text = RecipeText(TRecipe{});
    const std::string versionLine = std::string("version: ") + VelmoraVersion + "\n";
    // Without this check a missing line would make the erase below throw instead of failing with a
    // clear message.
    ASSERT_NE(text.find(versionLine), std::string::npos);
    text.erase(text.find(versionLine), versionLine.size());
    std::string problem;
    const std::optional<TRecipe> back = ParseRecipe(text, problem);
    ASSERT_TRUE(back) << problem;
    // The missing version stays empty and is not filled in with the running program's, otherwise
    // an old recipe would claim to be a new one once written again.
    EXPECT_EQ(back->Version, "");
    // Written again, it stays as it was.
    EXPECT_EQ(RecipeText(*back), text);
}

TEST(Recipe, RefusesWhatIsDamaged)
{
    const std::string good = RecipeText(TRecipe{});
    // Takes out one whole line with its newline. The line must match the default recipe exactly:
    // if it is not found, erase throws std::out_of_range and the test fails.
    const auto without = [&](const std::string& line) {
        std::string text = good;
        text.erase(text.find(line), line.size());
        return text;
    };
    struct TCase {
        std::string Text;
        const char* Problem;
    };
    // A wrong value replaces the good line, taken out first, because a second line with the same
    // key would be reported as "twice". 4294967296 is one past the largest 32-bit generator, and
    // "\x4" has one hexadecimal digit where two are needed. The last text holds no key at all, yet
    // its length is the problem named.
    const TCase cases[] = {
        {without("beta: 30\n"), "no \"beta\""},
        {without("far-first: no\n"), "no \"far-first\""},
        {without("generator: 0\n"), "no \"generator\""},
        {good + "colour: red\n", "an unknown key \"colour\""},
        {good + "alfa: 20\n", "\"alfa\" twice"},
        {without("dist: 7\n") + "dist: 7x\n", "\"dist\" is not a number: 7x"},
        {without("disp: no\n") + "disp: 1\n", "\"disp\" is neither yes nor no: 1"},
        {without("generator: 0\n") + "generator: 4294967296\n",
         "the generator is not a whole number from 0 to 4294967295: 4294967296"},
        {without("generator: 0\n") + "generator: -1\n", "the generator is not a whole number from 0 to 4294967295: -1"},
        {without("formula: -4*exp(-x^2-y^2)\n") + "formula: X\\q\n", "a damaged value of \"formula\""},
        {without("formula: -4*exp(-x^2-y^2)\n") + "formula: X\\x4\n", "a damaged value of \"formula\""},
        {without("formula: -4*exp(-x^2-y^2)\n") + "formula: " + std::string(40000, 'X') + "\n",
         "\"formula\" longer than an edit holds"},
        {good + "just words\n", "a line that is not \"key: value\""},
        {std::string(MaxRecipeBytes + 1, '\n'), "a recipe longer than any recipe"},
    };
    for (const TCase& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseRecipe(c.Text, problem)) << c.Problem;
        EXPECT_EQ(problem, c.Problem);
    }
    std::string problem;
    EXPECT_TRUE(ParseRecipe(without("ended: finished\n"), problem)) << "how it ended is for the reader only";
}

// The picture's options: each kept only when set, read back to the same value; a recipe without them (every
// recipe written before them) is the plain one, to the byte.
TEST(Recipe, KeepsThePicturesOptionsOnlyWhenSet)
{
    TRecipe recipe;
    recipe.Drawing.Width = 1920;
    recipe.Drawing.Height = 1080;
    recipe.Drawing.AntiAliasing = 3;
    recipe.Drawing.Palette = "cividis";
    // Neither end survives printing with a few decimals: -0.1 is written with seventeen digits and
    // 1e-300 with an exponent, so that both read back as the very same doubles.
    recipe.Drawing.HeightSpan = THeightSpan{-0.1, 1e-300};
    recipe.Drawing.AmbientPercent = 100.0 / 3;
    const std::string text = RecipeText(recipe);
    // The newlines on both sides make sure that the whole line matches and not just a part of a
    // longer one.
    for (const char* line : {"\nsize: 1920x1080\n", "\naa: 3\n", "\npalette: cividis\n",
                             "\nz-range: -0.10000000000000001:1e-300\n",
                             "\nambient: 33.333333333333336\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    std::string problem;
    const std::optional<TRecipe> back = ParseRecipe(text, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->Drawing.Width, 1920);
    EXPECT_EQ(back->Drawing.Height, 1080);
    EXPECT_EQ(back->Drawing.AntiAliasing, 3);
    EXPECT_EQ(back->Drawing.Palette, "cividis");
    // Stops here when the span is missing, as the next lines look inside the optional.
    ASSERT_TRUE(back->Drawing.HeightSpan);
    EXPECT_EQ(back->Drawing.HeightSpan->Low, -0.1);
    EXPECT_EQ(back->Drawing.HeightSpan->High, 1e-300);
    EXPECT_EQ(back->Drawing.AmbientPercent, 100.0 / 3);
    EXPECT_EQ(RecipeText(*back), text);

    // The plain recipe as it was before these options: no line of theirs, and the defaults read back.
    // (The version line, which every recipe has, aside; one without it reads as well.)
    const std::string plain = RecipeText(TRecipe{});
    // Written out in full to pin the keys, their order and the default values. A new line in the
    // plain recipe, or a changed default, fails the comparison below.
    const std::string before =
        "formula: -4*exp(-x^2-y^2)\nalfa: 20\nbeta: 30\ndist: 7\nx1: -3.5\nx2: 3\ny1: -4\ny2: 2.25\n"
        "bound-x1: -2\nbound-x2: 2\nbound-y1: -2\nbound-y2: 2\nsegm-x: 30\nsegm-y: 30\nrough: 20\n"
        "alfa-light: 60\nbeta-light: 30\ndisp: no\nfree-view: no\nfar-first: no\nskip-undefined: no\n"
        "generator: 0\nended: finished\n";
    std::string withVersion = before;
    // The version has its place just before the ending, so the old text becomes the present one by
    // this single insertion.
    withVersion.insert(withVersion.find("ended: "), std::string("version: ") + VelmoraVersion + "\n");
    EXPECT_EQ(plain, withVersion);
    const std::optional<TRecipe> old = ParseRecipe(before, problem);
    ASSERT_TRUE(old) << problem;
    EXPECT_EQ(old->Drawing.Width, 500);
    EXPECT_EQ(old->Drawing.Height, 500);
    EXPECT_EQ(old->Drawing.AntiAliasing, 1);
    EXPECT_EQ(old->Drawing.Palette, "");
    EXPECT_FALSE(old->Drawing.HeightSpan);
    EXPECT_EQ(old->Drawing.AmbientPercent, 0);
}

TEST(Recipe, RefusesWrongValuesOfThePicturesOptions)
{
    const std::string good = RecipeText(TRecipe{});
    struct TCase {
        const char* Line;
        const char* Problem;
    };
    // A value is checked by the same rules as the command line's option, hence the option names
    // inside some messages. In 16384x16384 each side is allowed, but the product, 268435456, is
    // over the limit for the whole picture.
    const TCase cases[] = {
        {"size: 0x10", "\"size\" is wrong: --size needs WxH, two whole numbers from 1 to 16384 with a lower-case x "
                       "between them, not '0x10'"},
        {"size: 16384x16384", "\"size\" is wrong: --size 16384x16384 has 268435456 pixels: W x H may be at most "
                              "67108864"},
        {"aa: 9", "\"aa\" is not a whole number from 1 to 8: 9"},
        {"palette: jet", "\"palette\" is wrong: --palette needs viridis, magma, inferno, plasma, cividis, turbo or "
                         "gray, not 'jet'"},
        {"z-range: 1:0", "\"z-range\" is wrong: --z-range needs A:B, two numbers with A less than B, not '1:0'"},
        {"ambient: 101", "\"ambient\" is wrong: --ambient needs a percentage from 0 to 100, not '101'"},
    };
    for (const TCase& c : cases) {
        std::string problem;
        // The good recipe has no lines for these options, so the added one is the first of its key
        // and not a duplicate.
        EXPECT_FALSE(ParseRecipe(good + c.Line + "\n", problem)) << c.Line;
        EXPECT_EQ(problem, c.Problem);
    }
    std::string problem;
    // Each value is allowed alone: 8192 x 8192 is exactly 67108864 pixels, and 3 is within 1 to 8.
    // Together they draw 24576 x 24576, which is too many, so the pair needs a check of its own.
    EXPECT_FALSE(ParseRecipe(good + "size: 8192x8192\naa: 3\n", problem));
    EXPECT_EQ(problem, "\"size\" and \"aa\" together are wrong: --aa 3 at 8192x8192 draws 24576x24576 = "
                       "603979776 pixels: (N W) x (N H) may be at most 268435456");
    // Twice 8192 is 16384, and 16384 x 16384 = 268435456 is exactly the limit, which is still
    // accepted.
    EXPECT_TRUE(ParseRecipe(good + "size: 8192x8192\naa: 2\n", problem)) << problem;
}

// Gives each test a small PNG on disk, at a path made of the test's name and the process number,
// and removes whatever is left there at the end.
class PngText : public ::testing::Test {
protected:
    // Encodes a picture of 4 x 3 pixels with the given texts and replaces the file at path with
    // it.
    std::string Write(const std::vector<TPngText>& texts)
    {
        TPicture picture;
        PreparePicture(picture, 4, 3);
        const std::vector<uint8_t> bytes = EncodePicturePng(picture, texts);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a test opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Runs after a failed ASSERT as well. A path that is already gone is no error for remove.
    void TearDown() override { std::filesystem::remove(path); }
    // A file of its own for every test, as CTest runs them side by side.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("velmora-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                         std::to_string(getpid()) + ".png"))
                           .string();
};

TEST_F(PngText, ChunksReadBack)
{
    const std::string recipe = RecipeText(OddRecipe());
    Write({{"Software", "Velmora 9.9"}, {"Velmora recipe", recipe}});
    std::string problem;
    // Both texts are in one file, so each has to be found by its keyword; the number is the
    // longest text the caller accepts.
    EXPECT_EQ(ReadPngText(path, "Software", 1000, problem), "Velmora 9.9");
    EXPECT_EQ(ReadPngText(path, "Velmora recipe", MaxRecipeBytes, problem), recipe);
}

TEST_F(PngText, ProblemsAreNamed)
{
    std::string problem;
    Write({{"Software", "Velmora 9.9"}});
    EXPECT_FALSE(ReadPngText(path, "Velmora recipe", 1000, problem));
    EXPECT_EQ(problem, path + " carries no \"Velmora recipe\"");

    Write({{"Velmora recipe", "x"}});
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // The signature takes 8 bytes; the header chunk has 8 of length and type, 13 of data and 4
        // of check; the text chunk's length and type take 8 more. Offset 43 is thus the third byte
        // of its data, the "l" of "Velmora recipe". This relies on the text chunk coming right
        // after the header.
        file.seekp(8 + 8 + 13 + 4 + 8 + 2); // into the text chunk's data
        file.put('y');
    }
    EXPECT_FALSE(ReadPngText(path, "Velmora recipe", 1000, problem));
    // The changed byte is in the keyword, so the name no longer matches, yet the failed check is
    // reported and not a missing recipe.
    EXPECT_EQ(problem, path + " is damaged (a text chunk fails its check)");

    // Opening the file for writing empties it first, so nothing of the picture remains, not even
    // its signature.
    std::ofstream(path) << "not a picture";
    EXPECT_FALSE(ReadPngText(path, "Velmora recipe", 1000, problem));
    EXPECT_EQ(problem, path + " is not a PNG picture");

    EXPECT_FALSE(ReadPngText(path + ".missing", "Velmora recipe", 1000, problem));
    EXPECT_EQ(problem, "cannot read " + path + ".missing: No such file or directory");
}

// A chunk of the given type and data, with its length and check.
std::string Chunk(const std::string& type, const std::string& data)
{
    std::string chunk;
    // PNG stores numbers with the highest byte first: a length of 11 becomes 00 00 00 0B.
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((data.size() >> shift) & 0xFF);
    chunk += type + data;
    // The check covers the type and the data but not the length. With a wrong check the reader
    // would refuse the chunk before it came to the text inside.
    const std::string checked = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(checked.data()), static_cast<uInt>(checked.size()));
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((crc >> shift) & 0xFF);
    return chunk;
}

// Packs a text as a zlib stream, the form in which a zTXt chunk holds it.
std::string Compressed(const std::string& text)
{
    // The most room the packed text can need. compress2 takes it as the buffer's size and puts the
    // real length in its place, to which the string is then cut.
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
    out.resize(size);
    return out;
}

TEST_F(PngText, CompressedTextsAreReadWithinTheirBound)
{
    Write({});
    std::ifstream in(path, std::ios::binary);
    // The whole picture is held in memory, because withChunk overwrites the file it came from.
    const std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string head = picture.substr(0, 8 + 25); // the signature and the header chunk
    // Puts the chunk between the header and the rest of the picture, always starting from the
    // untouched bytes, so one call does not add to another.
    const auto withChunk = [&](const std::string& chunk) {
        std::ofstream(path, std::ios::binary) << head + chunk + picture.substr(head.size());
    };
    std::string problem;
    // The data of a zTXt chunk are the keyword, a zero byte that ends it, the compression method,
    // where 0 means deflate, and the packed text. The two zeros are added as single characters,
    // since a string literal would end at the first.
    withChunk(Chunk("zTXt", std::string("Velmora recipe") + '\0' + '\0' + Compressed("formula: X\n")));
    EXPECT_EQ(ReadPngText(path, "Velmora recipe", 1000, problem), "formula: X\n");

    // Two megabytes of one letter squeeze into a few kilobytes; they are not inflated past the bound.
    withChunk(Chunk("zTXt", std::string("Velmora recipe") + '\0' + '\0' + Compressed(std::string(2 << 20, 'A'))));
    EXPECT_FALSE(ReadPngText(path, "Velmora recipe", MaxRecipeBytes, problem));
    EXPECT_EQ(problem, path + " is damaged (its \"Velmora recipe\" cannot be read)");
}

// Damage at the end of the file, and files that are not files, each named for what it is.
TEST_F(PngText, WhatEndsTooSoonAndWhatIsNoFileAreNamed)
{
    const std::string recipe = RecipeText(OddRecipe());
    Write({{"Software", "Velmora 9.9"}, {"Velmora recipe", recipe}});
    std::ifstream in(path, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The keyword opens the chunk's data, so the type begins 4 bytes before this position and the
    // length 8 bytes before it.
    const std::size_t recipeAt = whole.find("Velmora recipe");
    ASSERT_NE(recipeAt, std::string::npos);
    const std::string head = whole.substr(0, 8 + 25); // the signature and the header chunk
    struct TCase {
        std::string Bytes;
        std::string Problem; // after the file's name
    };
    // The first cut leaves the keyword whole, so the loss can be named as the recipe's. The second
    // chunk claims 2147483647 bytes and has six; the third ends within the four bytes of a length.
    // In the fourth "Velm" falls where the type belongs, with no data after it. A file that stops
    // exactly after the header chunk is not called cut short, it only has no recipe.
    const TCase cases[] = {
        {whole.substr(0, recipeAt + 40), " is damaged (the recipe chunk is cut short)"},
        {head + "\x7f\xff\xff\xff" + "IDAT" + "pixels", " is damaged (the file ends inside a chunk)"},
        {head + std::string(2, '\0'), " is damaged (the file ends inside a chunk)"},
        {whole.substr(0, recipeAt - 4) + "Velm", " is damaged (the file ends inside a chunk)"},
        {head, " carries no \"Velmora recipe\""},
        {"", " is not a PNG picture"},
    };
    for (const TCase& c : cases) {
        std::ofstream(path, std::ios::binary) << c.Bytes;
        std::string problem;
        EXPECT_FALSE(ReadPictureRecipe(path, problem)) << c.Problem;
        EXPECT_EQ(problem, path + c.Problem);
        // The bytes themselves read the same, under the name they are given.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(c.Bytes.data()), c.Bytes.size());
        EXPECT_FALSE(PictureRecipeFromBytes(bytes, "standard input", problem));
        EXPECT_EQ(problem, "standard input" + c.Problem);
    }
    std::string problem;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(whole.data()), whole.size());
    // Starts from a different value, so that None below must have been set by the call.
    TPngTextProblem found = TPngTextProblem::NotThere;
    EXPECT_EQ(FindPngText(bytes, "Velmora recipe", MaxRecipeBytes, found), recipe);
    EXPECT_EQ(found, TPngTextProblem::None);

    // A named pipe is not waited for (no program writes it here), a folder is not read.
    std::filesystem::remove(path);
    // The picture has to be removed first, because mkfifo fails when the path exists.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(ReadPictureRecipe(path, problem));
    EXPECT_EQ(problem, path + " is not a regular file");
    std::filesystem::remove(path);
    // The folder stays empty, so a plain remove is enough to clear it away.
    ASSERT_TRUE(std::filesystem::create_directory(path));
    EXPECT_FALSE(ReadPngText(path, "Velmora recipe", 1000, problem));
    EXPECT_EQ(problem, path + " is not a regular file");
    std::filesystem::remove(path);
}

} // namespace

// The colour maps compiled into the program against the file they are made from, entry by entry.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/draw/palette.h"
#include "tests/build_paths.h"

namespace {

// Holds the compiled colour maps against the file of their entries and checks their order, their
// lookup by name and a few known colours. The first test reads the file line by line, finds each
// map by its name and compares the colour at the given index, counting the lines of each map as it
// goes. The counts then show that no map or entry was left out. The other tests need no file and
// work on Palettes() and FindPalette alone.
TEST(Palette, EveryEntryOfEveryMapIsTheFilesEntry)
{
    std::ifstream file(PalettesTsvPath);
    ASSERT_TRUE(file) << PalettesTsvPath;
    std::map<std::string, int> entries;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        int index = -1, red = -1, green = -1, blue = -1;
        ASSERT_TRUE(fields >> name >> index >> red >> green >> blue) << line;
        const TPalette* palette = FindPalette(name);
        ASSERT_NE(palette, nullptr) << name;
        // The count so far is the index due next: a new name starts at 0, and a map's third line
        // must say 2. A repeated or missing entry fails here, before the index is used.
        ASSERT_EQ(index, entries[name]) << line; // the file lists each map in order of its entries
        const TColorRGB colour = palette->Colors.at(static_cast<std::size_t>(index));
        EXPECT_EQ(colour.Red, red) << line;
        EXPECT_EQ(colour.Green, green) << line;
        EXPECT_EQ(colour.Blue, blue) << line;
        ++entries[name];
    }
    // This has to come before the loop below, where looking up an absent name would add it to the
    // map with a count of 0.
    ASSERT_EQ(entries.size(), Palettes().size());
    for (const TPalette& palette : Palettes()) EXPECT_EQ(entries[std::string(palette.Name)], 256) << palette.Name;
}

TEST(Palette, TheSevenMapsInTheOrderOfTheFile)
{
    const char* names[] = {"viridis", "magma", "inferno", "plasma", "cividis", "turbo", "gray"};
    ASSERT_EQ(Palettes().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(Palettes()[i].Name, names[i]);
        // Comparing addresses shows that the lookup returns the element of the list itself, not a
        // copy.
        EXPECT_EQ(FindPalette(names[i]), &Palettes()[i]);
    }
}

TEST(Palette, NamesAreLowerCaseAndWhole)
{
    // The lookup neither folds case, trims blanks nor accepts a beginning of a name, and an empty
    // name finds nothing.
    for (const char* name : {"Viridis", "GRAY", "viridis ", " gray", "vir", "grey", "", "viridis\t"})
        EXPECT_EQ(FindPalette(name), nullptr) << "'" << name << "'";
}

TEST(Palette, KnownEndsOfTheMaps)
{
    const TPalette& gray = *FindPalette("gray");
    for (int i = 0; i < 256; ++i) {
        const TColorRGB c = gray.Colors[static_cast<std::size_t>(i)];
        ASSERT_TRUE(c.Red == i && c.Green == i && c.Blue == i) << i;
    }
    const auto is = [](TColorRGB c, int red, int green, int blue) {
        return c.Red == red && c.Green == green && c.Blue == blue;
    };
    // With both the first and the last entry fixed, a map stored in reverse would fail.
    EXPECT_TRUE(is(FindPalette("viridis")->Colors[0], 68, 1, 84));
    EXPECT_TRUE(is(FindPalette("viridis")->Colors[255], 253, 231, 37));
    EXPECT_TRUE(is(FindPalette("turbo")->Colors[0], 48, 18, 59));
    EXPECT_TRUE(is(FindPalette("turbo")->Colors[255], 122, 4, 3));
}

} // namespace

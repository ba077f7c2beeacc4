// The PDF writer's two ways to the same picture: the facets in a content stream of its own added to cairo's page,
// and everything through cairo; and the content stream's refusal of a file cairo did not lay out.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/vector/pdf_content.h"
#include "app/vector/pdf_figure.h"
#include "tests/temp_folder.h"

namespace {

// A page of 30 x 20 facets in a ramp of colours, tilted so their edges are not along the pixels, on grey.
TVectorPage RampPage()
{
    TVectorPage page;
    page.Width = 160;
    page.Height = 120;
    page.Background = TColorRGB{200, 200, 200};
    page.Recipe = "formula: X\n";
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 30; ++i) {
            TDrawnFacet facet{{static_cast<uint8_t>(8 * i), static_cast<uint8_t>(12 * j), 90}, {}, {}};
            const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                const double u = (i + xs[k]) * 4.3, v = (j + ys[k]) * 4.1;
                facet.X[k] = 15 + u + 0.2 * v;
                facet.Y[k] = 12 + v - 0.1 * u;
            }
            page.Facets.push_back(facet);
        }
    return page;
}

std::vector<uint8_t> Rasterised(const std::string& folder, const std::string& name, const std::vector<uint8_t>& pdf)
{
    const std::string path = folder + "/" + name;
    std::ofstream(path + ".pdf", std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    const std::string command = "pdftoppm -r 72 -png -singlefile '" + path + ".pdf' '" + path + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "scripts/install-deps.sh test installs poppler-utils";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, (path + ".png").c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    return rgb;
}

TEST(PdfFigure, ItsOwnContentAndCairosDrawTheSamePicture)
{
    TTempFolder temp{"pdf_figure"};
    const TVectorPage page = RampPage();
    const std::vector<uint8_t> own = WritePdfFigure(page), cairo = WritePdfFigureThroughCairo(page);
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(cairo.empty());
    EXPECT_NE(own, cairo);
    const std::vector<uint8_t> a = Rasterised(temp.Path(), "own", own), b = Rasterised(temp.Path(), "cairo", cairo);
    ASSERT_EQ(a.size(), std::size_t{160 * 120 * 3});
    ASSERT_EQ(a.size(), b.size());
    // Alike but at the surface's outline, which poppler anti-aliases a little differently for the two files'
    // paths: there a channel may differ by some tens, elsewhere by 2 at most (1 / 255 kept in three decimals).
    int largest = 0;
    std::size_t apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(a[i] - b[i]);
        largest = std::max(largest, d);
        apart += d > 2;
    }
    EXPECT_LE(largest, 48);
    EXPECT_LT(apart, a.size() / 100);
    // The facets cover the page where they lie: no grey shows between them.
    const uint8_t* middle = a.data() + 3 * (60 * 160 + 80);
    EXPECT_FALSE(middle[0] == 200 && middle[1] == 200 && middle[2] == 200);
}

TEST(PdfFigure, TheSamePageGivesTheSameBytes)
{
    const TVectorPage page = RampPage();
    EXPECT_EQ(WritePdfFigure(page), WritePdfFigure(page));
}

TEST(PdfContent, AFileCairoDidNotLayOutIsLeftAsItWas)
{
    for (const std::string text : {"", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Size 2 >>\n",
                                   "%PDF-1.4\n2 0 obj\n<< /Type /Page /Contents [3 0 R] >>\nendobj\n"}) {
        std::vector<uint8_t> pdf(text.begin(), text.end());
        EXPECT_FALSE(PutContentFirst(pdf, "0 0 m 1 1 l S\n")) << text;
        EXPECT_EQ(std::string(pdf.begin(), pdf.end()), text);
    }
}

} // namespace

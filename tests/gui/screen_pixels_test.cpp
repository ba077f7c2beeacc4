// The screen's pixels of a picture are the toolkit's own conversion of its bytes, whatever its width (rows padded
// to four bytes or not) and however much of it is copied.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>

#include "app/gui/screen_pixels.h"
#include "raster/picture.h"

namespace {

// A picture of bytes that tell every pixel and channel apart, shown as the view window wraps it.
TPicture PatternedPicture(int32_t width, int32_t height)
{
    TPicture picture;
    PreparePicture(picture, width, height);
    uint32_t value = 12345;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < 3 * width; ++x) {
            value = value * 1103515245u + 12345u;
            picture.Row(y)[x] = static_cast<uint8_t>(value >> 23);
        }
    return picture;
}

QImage Wrapped(const TPicture& picture)
{
    return QImage(picture.Bytes.data(), picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                  QImage::Format_BGR888);
}

TEST(ScreenPixels, AreTheToolkitsConversionOfThePicture)
{
    // Widths whose rows are padded and not, one pixel, one row, and a picture large enough to be shared out.
    const QSize sizes[] = {{1, 1}, {1, 7}, {9, 1}, {2, 3}, {5, 4}, {37, 11}, {640, 360}, {1999, 1201}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const TPicture picture = PatternedPicture(size.width(), size.height());
        QImage wrapped = Wrapped(picture);
        wrapped.setDevicePixelRatio(1.5);
        QImage screen;
        CopyForScreen(wrapped, screen);
        ASSERT_EQ(screen.format(), QImage::Format_RGB32);
        EXPECT_EQ(screen.devicePixelRatio(), 1.5);
        EXPECT_EQ(screen, wrapped.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(ScreenPixels, TheScreensBytesServeAgainAtTheSameSize)
{
    const TPicture first = PatternedPicture(300, 200);
    QImage screen;
    CopyForScreen(Wrapped(first), screen);
    const uchar* bits = screen.constBits();
    TPicture second = PatternedPicture(300, 200);
    second.Row(7)[11] ^= 0xff;
    CopyForScreen(Wrapped(second), screen);
    EXPECT_EQ(screen.constBits(), bits);
    EXPECT_EQ(screen, Wrapped(second).convertToFormat(QImage::Format_RGB32));
    CopyForScreen(Wrapped(PatternedPicture(40, 30)), screen);
    EXPECT_EQ(screen.size(), QSize(40, 30));
}

} // namespace

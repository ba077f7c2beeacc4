/*
 * Turns the RGBA rows of a surface image into a cairo image surface, row by row. Failure to create
 * the surface returns null after destroying cairo's error surface, so the caller destroys only a
 * real one.
 */
#include "app/vector/cairo_image.h"

#include <cstddef>
#include <cstdint>

#include "app/vector/cairo_library.h"

cairo_surface_t* CairoImageOf(const TSurfaceImage& Image)
{
    cairo_surface_t* pixels = Cairo().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Image.Width, Image.Height);
    if (Cairo().cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
        Cairo().cairo_surface_destroy(pixels);
        return nullptr;
    }
    Cairo().cairo_surface_flush(pixels);
    unsigned char* data = Cairo().cairo_image_surface_get_data(pixels);
    const int stride = Cairo().cairo_image_surface_get_stride(pixels);
    for (int32_t y = 0; y < Image.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const uint8_t* rgba =
            Image.Rgba.data() + 4 * static_cast<std::size_t>(y) * static_cast<std::size_t>(Image.Width);
        for (int32_t x = 0; x < Image.Width; ++x, rgba += 4) {
            const uint32_t a = rgba[3];
            // Rounds to nearest in integers: colour 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. Alpha 255 keeps the colour, alpha 0 makes it 0.
            const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre(rgba[0]) << 16 | pre(rgba[1]) << 8 | pre(rgba[2]);
        }
    }
    Cairo().cairo_surface_mark_dirty(pixels);
    return pixels;
}

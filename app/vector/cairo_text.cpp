/*
 * Opens the embedded font through FreeType once, wraps it as a cairo face and sets it on contexts.
 * The outcome of the first call is kept, so a failed opening stays null.
 */
#include "app/vector/cairo_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "app/overlay/embedded_font.h"
#include "app/vector/cairo_library.h"

cairo_font_face_t* FigureFontFace()
{
    static cairo_font_face_t* face = nullptr;
    static std::once_flag opened;
    std::call_once(opened, [] {
        // Must come before any use of Cairo(), which dereferences the loaded library.
        if (!LoadedCairo()) return;
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        const auto font = EmbeddedFontBytes();
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &ftFace) != 0) return;
        // Kept for the program's life, like the library it belongs to.
        face = Cairo().cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_HINTING);
        // Cairo reports failure through an error object rather than a null pointer, so the status
        // decides.
        if (Cairo().cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) face = nullptr;
    });
    return face;
}

void UseFigureFont(cairo_t* Context, double PixelSize)
{
    Cairo().cairo_set_font_face(Context, FigureFontFace());
    Cairo().cairo_set_font_size(Context, PixelSize);
    cairo_font_options_t* options = Cairo().cairo_font_options_create();
    Cairo().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    Cairo().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    Cairo().cairo_set_font_options(Context, options);
    // The context keeps its own copy of the options, so they can go at once.
    Cairo().cairo_font_options_destroy(options);
}

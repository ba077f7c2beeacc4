/*
 * Keeps one list of cairo functions and builds the run-time binding from it, so that calling code
 * needs cairo's headers but no link to the library. The list is expanded here into a table of
 * function pointers and in the loader into one symbol lookup per name, so the two cannot drift
 * apart. LoadedCairo() does the loading on its first call and keeps the outcome, a null one
 * included, so a failure is not tried again. Code tests that result once, then calls through
 * Cairo(), which dereferences it without a test of its own.
 */
#pragma once
// Cairo, opened when a figure is first written rather than linked: Debian's cairo brings the X libraries with it,
// which a headless command that writes no figure should never map.

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

// The functions the figure writers call, by their own names.
#define VELMORA_CAIRO_FUNCTIONS(X)                                                                                     \
    X(cairo_close_path)                                                                                                \
    X(cairo_create)                                                                                                    \
    X(cairo_destroy)                                                                                                   \
    X(cairo_fill)                                                                                                      \
    X(cairo_font_face_status)                                                                                          \
    X(cairo_font_options_create)                                                                                       \
    X(cairo_font_options_destroy)                                                                                      \
    X(cairo_font_options_set_hint_metrics)                                                                             \
    X(cairo_font_options_set_hint_style)                                                                               \
    X(cairo_ft_font_face_create_for_ft_face)                                                                           \
    X(cairo_get_source)                                                                                                \
    X(cairo_image_surface_create)                                                                                      \
    X(cairo_image_surface_get_data)                                                                                    \
    X(cairo_image_surface_get_stride)                                                                                  \
    X(cairo_line_to)                                                                                                   \
    X(cairo_move_to)                                                                                                   \
    X(cairo_new_path)                                                                                                  \
    X(cairo_paint)                                                                                                     \
    X(cairo_pattern_set_filter)                                                                                        \
    X(cairo_pdf_surface_create_for_stream)                                                                             \
    X(cairo_pdf_surface_restrict_to_version)                                                                           \
    X(cairo_pdf_surface_set_metadata)                                                                                  \
    X(cairo_rectangle)                                                                                                 \
    X(cairo_restore)                                                                                                   \
    X(cairo_save)                                                                                                      \
    X(cairo_scale)                                                                                                     \
    X(cairo_set_fill_rule)                                                                                             \
    X(cairo_set_font_face)                                                                                             \
    X(cairo_set_font_options)                                                                                          \
    X(cairo_set_font_size)                                                                                             \
    X(cairo_set_line_cap)                                                                                              \
    X(cairo_set_line_width)                                                                                            \
    X(cairo_set_source_rgb)                                                                                            \
    X(cairo_set_source_surface)                                                                                        \
    X(cairo_show_text)                                                                                                 \
    X(cairo_status)                                                                                                    \
    X(cairo_stroke)                                                                                                    \
    X(cairo_surface_destroy)                                                                                           \
    X(cairo_surface_finish)                                                                                            \
    X(cairo_surface_flush)                                                                                             \
    X(cairo_surface_mark_dirty)                                                                                        \
    X(cairo_surface_status)                                                                                            \
    X(cairo_surface_write_to_png_stream)

// One pointer per listed function, each null until the loader fills it. The loader hands out the
// table's address only when every lookup succeeded, so code holding a non-null table needs no test
// per function. The pointers stay valid until the program ends because the library's handle is
// never closed; closing it would leave them dangling, along with objects such as the font face.
struct TCairoLibrary {
// The member has the same name as the function, so the leading colons are what make the type come
// from cairo's global declaration. For cairo_fill this gives a member cairo_fill of type pointer
// to void function taking cairo_t*. decltype does not evaluate its operand, so naming the function
// here creates no reference for the linker to resolve.
#define VELMORA_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
    // A function that new code wants to call through Cairo() has to be in the list first,
    // otherwise the table has no such member and the call does not compile. A listed name that
    // cairo's headers do not declare fails to compile here too. Each addition also becomes a
    // requirement at run time: a libcairo without that one symbol makes LoadedCairo() null for all
    // callers.
    VELMORA_CAIRO_FUNCTIONS(VELMORA_CAIRO_POINTER)
#undef VELMORA_CAIRO_POINTER
};

// The library with every function found, loaded once; null when libcairo.so.2 or a function is missing.
const TCairoLibrary* LoadedCairo();

// The loaded library, for code that has seen LoadedCairo() succeed.
inline const TCairoLibrary& Cairo() { return *LoadedCairo(); }

// Why LoadedCairo() is null, for a message.
inline constexpr const char* CairoMissingText = "cannot load libcairo.so.2, which writes PDF (Debian's libcairo2)";

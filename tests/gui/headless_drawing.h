#pragma once
// What the engine draws without the windows, for comparing with what the windows drew.

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

#include "app/draw/surface_sweep.h"
#include "app/panel/read_parameters.h"
#include "app/panel/recipe.h"
#include "raster/random.h"

// One drawing of these texts and options, the generator going on from the value given.
inline TPicture HeadlessDrawingGoingOn(const TPanelTexts& texts, const TDrawingOptions& drawing, uint32_t& generator)
{
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(texts, draw, limits, params));
    TSweepOptions options;
    options.Drawing = drawing;
    options.Generator = &generator;
    EXPECT_EQ(DrawSurface(draw, limits, params, options).End, TSweepEnd::Finished);
    return draw.Picture;
}

// The same from the value given.
inline TPicture HeadlessDrawing(const TPanelTexts& texts, const TDrawingOptions& drawing, uint32_t generator)
{
    return HeadlessDrawingGoingOn(texts, drawing, generator);
}

inline TPicture HeadlessDrawing(const TRecipe& recipe)
{
    return HeadlessDrawing(recipe.Texts, recipe.Drawing, recipe.GeneratorStart);
}

inline bool SamePicture(const TPicture& a, const TPicture& b)
{
    if (a.Width != b.Width || a.Height != b.Height) return false;
    for (int32_t y = 0; y < a.Height; ++y)
        if (std::memcmp(a.Row(y), b.Row(y), 3 * static_cast<size_t>(a.Width)) != 0) return false;
    return true;
}

// The pixels of the image that differ from the picture's; -1 when the sizes differ.
inline int PixelsDiffering(const QImage& image, const TPicture& picture)
{
    if (image.size() != QSize(picture.Width, picture.Height)) return -1;
    int differing = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const uint8_t* p = picture.Row(y) + 3 * x;
            differing += image.pixel(x, y) != qRgb(p[2], p[1], p[0]);
        }
    return differing;
}

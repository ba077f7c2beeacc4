#pragma once
// The picture: 24 bits per pixel, each pixel three bytes in the order blue, green, red, row 0 at the top.
// The bytes are allocated once and never move, so the view window can show them without a copy.

#include <cstddef>
#include <cstdint>
#include <vector>

struct TPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::ptrdiff_t Stride = 0; // bytes from the start of one row to the next (a multiple of 4)
    std::vector<uint8_t> Bytes;

    uint8_t* Row(int32_t y) { return Bytes.data() + y * Stride; }
    const uint8_t* Row(int32_t y) const { return Bytes.data() + y * Stride; }
};

// Sizes the picture to W x H; a new picture starts white.
void PreparePicture(TPicture& Picture, int32_t W, int32_t H);

// Paints every pixel in one colour.
void ClearPicture(TPicture& Picture, uint8_t Red, uint8_t Green, uint8_t Blue);

#pragma once
// The picture's pixels in the form the screen takes them. The windows' backing store holds 32-bit pixels
// 0xffRRGGBB; a picture of three bytes a pixel painted as it is goes through the toolkit's general conversion on
// every paint, which a picture the size of a large screen makes the slowest part of showing it.

#include <QImage>
#include <QRect>

// Pixels Area of Picture (a Format_BGR888 image) into Screen, a Format_RGB32 image of Picture's size and pixel
// ratio: Screen is reused when it already is one, else made anew. The rest of Screen keeps what it held.
void CopyForScreen(const QImage& Picture, QRect Area, QImage& Screen);

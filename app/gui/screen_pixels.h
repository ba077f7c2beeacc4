#pragma once
// The picture's pixels in the form the screen takes them. The windows' backing store holds 32-bit pixels
// 0xffRRGGBB; a picture of three bytes a pixel goes through the toolkit's conversion on every paint, while one in
// the screen's form is painted as a plain copy: what the view holds during a drag, painted once per picture or
// more, is kept in that form.

#include <QImage>

// Picture (a Format_BGR888 image) into Screen, a Format_RGB32 image of Picture's size and pixel ratio: Screen's
// bytes are reused when it already is one, else it is made anew.
void CopyForScreen(const QImage& Picture, QImage& Screen);

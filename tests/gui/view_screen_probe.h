#pragma once
// What the view window's screen shows, against the picture in memory.

#include <QImage>
#include <QScreen>

#include "app/gui/view_window.h"

// What was last painted on the screen: unlike QWidget::grab, which paints afresh from memory, this sees a stale
// screen.
inline QImage ScreenOfView(TDraw3DWindow* view) { return view->screen()->grabWindow(view->winId()).toImage(); }

// The visible pixels (x, y < 499; the panel's bevel hides the last column and row) that the screen shows
// otherwise than the picture holds them; picture pixel (x, y) stands at (x + 1, y + 1). -1 for a screen of
// another size.
inline int PixelsShownWrongly(const QImage& screen, const TPicture& picture)
{
    if (screen.size() != QSize(500, 500)) return -1;
    int wrong = 0;
    for (int y = 0; y < 499; ++y)
        for (int x = 0; x < 499; ++x) {
            const uint8_t* p = picture.Row(y) + 3 * x;
            wrong += screen.pixel(x + 1, y + 1) != qRgb(p[2], p[1], p[0]);
        }
    return wrong;
}

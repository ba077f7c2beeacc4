#pragma once
// Fit picture window (F in the view window): the panel's picture window fitted to the surface its texts and the
// drawing options draw, then a drawing as Start makes it.

class TControl_Panel;
class TDraw3DWindow;

// Sets EditX1, EditX2, EditY1 and EditY2 and presses Start; when there is nothing to fit to, an error box tells
// why and nothing changes.
void FitPictureWindow(TControl_Panel& panel, TDraw3DWindow& view);

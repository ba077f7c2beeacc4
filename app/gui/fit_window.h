#pragma once
// Fit picture window (F in the view window): the panel's picture window fitted to the surface its texts and the
// drawing options draw, then a drawing as Start makes it.

class TControl_Panel;
class TDraw3DWindow;

// Sets EditX1, EditX2, EditY1 and EditY2, for the drawing that follows. When there is nothing to fit to, or a
// fault ends the fitting, a box tells why, nothing changes and the result is false.
bool FitPictureWindow(TControl_Panel& panel, TDraw3DWindow& view);

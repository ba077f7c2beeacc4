#include "app/panel/sized_y2.h"

#include "app/panel/read_parameters.h"

std::optional<std::string> Y2TextForSize(const TPanelTexts& Texts, int32_t Width, int32_t Height)
{
    TDraw3D scratch; // SetY2 also sets the picture window of the drawing; this one is thrown away
    return SetY2(Texts, Width, Height, scratch);
}

#pragma once
// The upper edge of the picture window for a picture of a chosen size, as the windows give it when an edit of the
// picture window is left: the window takes the picture's aspect ratio with square pixels.

#include <cstdint>
#include <optional>
#include <string>

#include "app/panel/panel_texts.h"

// The text for EditY2 that SetY2 makes from the x1, x2 and y1 texts for a client area Width wide and Height high;
// empty when one of the three is not a number. Where its two decimals would put y2 on y1 as a drawing reads them
// (a picture 16384 x 8, say), the text has as many decimals as keep the two apart. Touches no drawing state. Throws
// FloatFault (a y2 beyond the double range).
std::optional<std::string> Y2TextForSize(const TPanelTexts& Texts, int32_t Width, int32_t Height);

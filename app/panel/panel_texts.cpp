/*
 * Keeps one table with the start text and label of each panel edit. The two lookup functions read
 * it, and a new TPanelTexts fills itself from it, so a fresh panel agrees with InitialText.
 */
#include "app/panel/panel_texts.h"

namespace {

// Rows match PanelField by position alone, so both must change together: D is 15, and row 15 holds
// "7" and "Center Dist.".
struct FieldInfo {
    const char* initial;
    const char* label;
};

// Indexed by PanelField.
constexpr FieldInfo Fields[PanelFieldCount] = {
    {"-3.5", "Scale x from"},
    {"3", "Scale x to"},
    {"-4", "Scale y from"},
    {"2.25", "Scale y to"},
    {"30", "No. of Segments x"},
    {"30", "No. of Segments y"},
    {"-2", "Function Limits x from"},
    {"2", "Function Limits x to"},
    {"-2", "Function Limits y from"},
    {"2", "Function Limits y to"},
    {"20", "Roughness"},
    {"20", "Horizont. angle"},
    {"30", "Vertical angle"},
    {"60", "Light Horizont. angle"},
    {"30", "Light Vertical angle"},
    {"7", "Center Dist."},
    {"-4*exp(-x^2-y^2)", "f(x,y)="},
};

} // namespace

const char* InitialText(PanelField field) { return Fields[static_cast<int>(field)].initial; }

const char* FieldLabel(PanelField field) { return Fields[static_cast<int>(field)].label; }

TPanelTexts::TPanelTexts()
{
    for (int i = 0; i < PanelFieldCount; ++i) Texts[i] = Fields[i].initial;
}

#pragma once
// What the user has typed into the control panel: the text of every edit and the state of the check box.
// The GUI copies its widgets into it at each Start; the headless renderer fills it from its options.

#include <array>
#include <string>

// clang-format off: one line per group of edits
enum class PanelField {
    X1,
    X2,
    Y1,
    Y2, // picture window
    SegmX,
    SegmY, // numbers of segments
    BoundX1,
    BoundX2,
    BoundY1,
    BoundY2, // function limits
    Rough,   // roughness in percent
    Alfa,
    Beta, // view angles
    AlfaLight,
    BetaLight, // light angles
    D,         // distance of the centre of projection
    Rov,       // the formula
};
// clang-format on

constexpr int PanelFieldCount = static_cast<int>(PanelField::Rov) + 1;

// The text an edit shows when the program starts.
const char* InitialText(PanelField field);

// How an error message names the edit, after the panel's own labels.
const char* FieldLabel(PanelField field);

struct TPanelTexts {
    std::array<std::string, PanelFieldCount> Texts;
    bool Disp = false; // "Color Dispersion" checked

    TPanelTexts();
    std::string& operator[](PanelField field) { return Texts[static_cast<int>(field)]; }
    const std::string& operator[](PanelField field) const { return Texts[static_cast<int>(field)]; }
};

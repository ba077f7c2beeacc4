/*
 * Holds the English text that explains the windows and hands it out in two ways. A caller asks for
 * one edit's tip by its field, which is looked up in a constant table, or for the whole help as
 * one piece of rich text. The modal help box takes its text from the same function that callers
 * can use directly. Nothing here keeps state between calls, so the order of calls does not matter.
 */
#include "app/gui/panel_help.h"

#include <QMessageBox>

namespace {

struct TFieldTip {
    PanelField Field;
    // Points at a string literal in UTF-8, which lives as long as the program, so the table owns
    // and frees nothing.
    const char* Tip;
};

// Entries are found by their Field, not by their position, so they may be reordered freely; a
// field without an entry simply gets no tip.
constexpr TFieldTip FieldTips[] = {
    {PanelField::Rov, "The function z = f(x, y) to draw, e.g. -4*exp(-x^2-y^2). Press F1 for the formula language."},
    {PanelField::Alfa, "Horizontal angle of the view, in degrees: the eye turns about the vertical axis."},
    {PanelField::Beta, "Vertical angle of the view, in degrees: how high above the x-y plane the eye stands."},
    {PanelField::D, "Distance of the eye from the origin: smaller is nearer, with stronger perspective."},
    {PanelField::X1, "Picture window: the left edge, in the coordinates of the picture plane (not x of the function)."},
    {PanelField::X2, "Picture window: the right edge, in the coordinates of the picture plane."},
    {PanelField::Y1, "Picture window: the bottom edge, in the coordinates of the picture plane."},
    {PanelField::Y2, "Picture window: the top edge, set from the other three so the picture keeps its proportions."},
    {PanelField::BoundX1, "Function limits: the smallest x drawn."},
    {PanelField::BoundX2, "Function limits: the largest x drawn."},
    {PanelField::BoundY1, "Function limits: the smallest y drawn."},
    {PanelField::BoundY2, "Function limits: the largest y drawn."},
    {PanelField::SegmX, "Number of cells of the grid along x: more is finer and slower."},
    {PanelField::SegmY, "Number of cells of the grid along y: more is finer and slower."},
    {PanelField::Rough, "Roughness of the surface's shading, in percent (0 to 100)."},
    {PanelField::AlfaLight, "Horizontal angle of the light, in degrees."},
    {PanelField::BetaLight, "Vertical angle of the light, in degrees."},
};

// In a raw string the quotes and line breaks need no escapes, but a closing parenthesis directly
// followed by a double quote would end it. The line breaks count as spaces in rich text; only the
// p tags start paragraphs. A literal less-than sign or ampersand must be written as an HTML
// entity.
constexpr const char* Help = R"(<p><b>Velmora</b> draws z = f(x, y) as a shaded surface in perspective.
Type the formula and the numbers in the control panel, then press Start or Enter in any edit.
The line at the bottom of the panel tells what the drawing does.</p>
<p><b>Formula language</b>: numbers like 2.5, the variables X and Y; + - * / and ^ (a power); parentheses;
the functions SIN, COS, TAN, ARCTAN, ARCSIN, ARCCOS, EXP, LN, ABS, SQRT, FA (the factorial) and SQR, which is
the <i>square</i> (SQR(X) = X*X), not the square root; PI. Upper and lower case are the same.
The letters K, N, R, S and Z read 0; T reads 0 too unless the command line sets it with --t.</p>
<p><b>Relaxed formula syntax</b> (a check item of the menu) reads formulas as other tools write them: spaces,
x**2, 1e-3, x^-2, log10, atan2(y, x), min(x, y, ...), pi and e, and definitions before the formula such as
r = sqrt(x^2 + y^2); sin(r)/r. A mistake is named with its column, where the formula's cursor goes.</p>
<p><b>Mouse</b> over the picture: drag to turn the surface (a coarser picture while dragging, the whole grid
once you let go); the wheel zooms about the cursor; Shift+wheel moves the eye nearer or farther.</p>
<p><b>Menu</b> (right click on the picture): the drawing options as check items; Fit picture window (F);
Save picture (Ctrl+S) as a PNG that keeps its recipe; Save animation, the surface turning or changing, as a
WebP or a file per frame; Export mesh, the surface as an STL, OBJ or PLY file;
Copy picture (Ctrl+C); Open recipe (Ctrl+O) from such a PNG; Help (F1); Quit (Ctrl+Q).</p>)";

} // namespace

QString EditTip(PanelField field)
{
    // The first match wins: for PanelField::D the loop passes Rov, Alfa and Beta and returns the
    // fourth entry's tip.
    for (const TFieldTip& tip : FieldTips)
        if (tip.Field == field) return QString::fromUtf8(tip.Tip);
    // A null QString, which also answers true to isEmpty().
    return {};
}

QString HelpText() { return QString::fromUtf8(Help); }

void ShowHelp(QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Velmora Help"), HelpText(), QMessageBox::Ok, parent);
    // Set explicitly, so that Qt does not have to guess from the text whether it is markup.
    box.setTextFormat(Qt::RichText);
    // Blocks this caller until the box is closed, yet runs an event loop of its own, so calls
    // queued to the GUI thread, such as a running drawing's rows, are still handled meanwhile.
    box.exec();
}

#pragma once
// What the command line says on standard error for a message of the formula engine or the panel, or a fault: the
// program's name first, the text as the windows show it, and what it means for a reader of English, so that a
// newcomer learns both what went wrong and where.

#include <string>
#include <string_view>

#include "app/draw/drawing_options.h"
#include "app/panel/panel_texts.h"
#include "formula/eval_postfix.h"
#include "formula/formula_syntax.h"

// "velmora: Chybný výraz — an operator without its operands (column 7)" for a message of the formula engine
// (the column when the formula and variables give the message there); "velmora: Chybne cislo: Center Dist. "2x5"
// — not a number (--dist)" for an edit the panel cannot read; any other text after "velmora: " unless it starts
// with it already.
// In the relaxed syntax the column is followed by two more lines: the formula, and a caret under that column.
std::string MessageLine(std::string_view Message, const std::string& Formula, const TFormulaVariables& Variables,
                        TFormulaSyntax Syntax = TFormulaSyntax::Panel);

// "  FORMULA\n  ^" with the caret under the 1-based Column, as a terminal shows the formula (a character of
// several bytes as one, a control character as its \xHH).
std::string CaretLines(const std::string& Formula, int Column);

// "velmora: Floating point overflow." for the fault's text as the windows show it ("Floating point overflow."),
// with " (this view needs --free-view)" when ViewNeedsFreeView.
std::string FaultLine(std::string_view FaultText, bool ViewNeedsFreeView);

// Whether the view the panel sets up from the texts' angles fails there: Alfa a multiple of 90 degrees or Beta at
// most 0, while the closed formulas of --free-view would draw it.
bool ViewNeedsFreeView(const TPanelTexts& Texts, const TDrawingOptions& Drawing);

// The same for the angles (in degrees) a drawing held, a frame of an animation's.
bool ViewNeedsFreeView(double Alfa, double Beta, bool FreeView);

// "velmora: --rough 150 is cut to 100, as the panel does" when the roughness text reads as a number beyond 0 to
// 100, else empty.
std::string RoughnessCutLine(const TPanelTexts& Texts);

#pragma once
// What a newcomer needs to read in the windows: a tip on each of the panel's edits, and the short help of F1.

#include <QString>

#include "app/panel/panel_texts.h"

class QWidget;

// What the edit holds, in a line or two of English.
QString EditTip(PanelField field);

// The formula language, the mouse over the picture and the view window's menu.
QString HelpText();

// F1: the help in a box of its own, which waits for OK.
void ShowHelp(QWidget* parent);

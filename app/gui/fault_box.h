#pragma once
// The two message boxes of the program.

#include <string>

class QWidget;
class FloatFault;

// A floating-point fault that ended an event handler: the application's title, a stop icon, the fault's text
// with a full stop.
void ShowFloatFault(QWidget* parent, const FloatFault& fault);

// An error of the program's own (the formula engine's messages, a number it cannot read): titled "Error".
void ShowErrorBox(QWidget* parent, const std::string& text);
// The same for a text that tells where a message arose ("Frame 17: …"): the meaning is MeaningOf's, the message's.
void ShowErrorBox(QWidget* parent, const std::string& text, const std::string& meaningOf);

// The English meaning of a message of the formula engine or of the panel's reading of numbers, which the box
// adds as its informative text, as a sentence; empty for a message that is English already.
std::string MessageMeaning(const std::string& text);

// The application's title, as the fault box shows it.
extern const char* const ApplicationTitle;

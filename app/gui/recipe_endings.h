#pragma once
// How the drawing on the screen ended, as the recipe saved with its picture tells the reader; in the command
// line's words wherever the command line ends a drawing the same way.

#include <string>

class FloatFault;

inline constexpr const char* NothingDrawnYet = "nothing drawn yet"; // the white picture of a fresh program
inline constexpr const char* StillDrawing = "still drawing when saved";
inline constexpr const char* EndedFinished = "finished";
inline constexpr const char* EndedByANewerStart = "ended by a newer Start";

// "message: Chybny vyraz"
std::string EndedWithMessage(const std::string& message);

// "fault: Floating point overflow."
std::string EndedWithFault(const FloatFault& fault);

#pragma once
// What the child processes of the GUI tests draw, shared by the scenario program and the tests that check it.

#include <string>

// The presses of Start queued during the first drawing, and the formula each press is preceded by; every
// drawing of that scenario has 100 x 100 segments, so the first one lasts long enough for all the presses.
constexpr int QueuedStartCount = 2000;
constexpr const char* QueuedStartSegments = "100";
inline std::string QueuedStartFormula(int press) { return "SIN(X*" + std::to_string(press) + "/1000)*COS(Y)"; }

// One evaluation multiplies 2147483647 times (some 20 s), and every cell does it again.
constexpr const char* LongEvaluationFormula = "0.9999999^2147483647+X";

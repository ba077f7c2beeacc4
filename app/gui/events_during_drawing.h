#pragma once
// The windows answer during a drawing however long its rows or its evaluations take. Besides the round of
// events after every row, the computation's interruption check (base/interruption.h) hands over to the windows
// whenever 50 ms of drawing have passed since their events were last handled: inside a row of millions of
// cells, or an integer power of two billion factors, too.

#include <functional>

#include "base/interruption.h"

class TEventsDuringDrawing {
public:
    // Installs the interruption check for as long as the object lives; one drawing at a time has one.
    // handleEvents repaints the picture and handles the pending events; it may throw to end the drawing.
    explicit TEventsDuringDrawing(std::function<void()> handleEvents);
    ~TEventsDuringDrawing(); // puts back the check that was there before
    TEventsDuringDrawing(const TEventsDuringDrawing&) = delete;
    TEventsDuringDrawing& operator=(const TEventsDuringDrawing&) = delete;

    // Hands over now (after a row); the next hand-over from the check is due 50 ms after this one ends.
    void HandleNow();

private:
    static void Look();

    std::function<void()> handleEvents_;
    TInterruptionCheck previous_;
};

#pragma once
// A one-line progress bar on standard error for a render that runs longer than a second: rows done of rows
// planned (or frames of an animation) and the time so far. Only on a terminal; a script that reads standard
// error gets nothing.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

class TProgressBar {
public:
    explicit TProgressBar(std::FILE* Err);

    void Plan(int64_t Rows) { planned = Rows; }
    void RowDone() { ++done; }
    // An animation: the bar counts frames, and the rows drawn are not its to count.
    void PlanFrames(int64_t Frames)
    {
        planned = Frames;
        unit = "frames";
    }
    // A frame is written: the line is redrawn when it is due.
    void FrameDone();
    // Called often (after every cell): redraws the line when it is due, at most ten times a second.
    void Look();
    // Erases the line, so that what follows starts on a clean one.
    void Clear();

private:
    void Show(std::chrono::steady_clock::time_point now);

    std::FILE* err;
    bool terminal;
    const char* unit = "rows";
    int64_t planned = 1;
    int64_t done = 0;
    uint32_t looks = 0;
    bool shown = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastShown;
};

// The bar's line without its carriage return, "velmora: drawing [####......] 120 of 501 rows, 2.4 s", at most
// Columns characters wide: the bar narrows, then goes, on a narrow terminal. Columns 0 (unknown) gives the bar
// its full width. An animation counts "frames" in place of rows.
std::string ProgressLine(int64_t Rows, int64_t Planned, double Seconds, int Columns, const char* Unit = "rows");

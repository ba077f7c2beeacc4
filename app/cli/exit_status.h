#pragma once
// The exit statuses of the headless commands.

constexpr int ExitFinished = 0;     // done
constexpr int ExitMessage = 1;      // a message of the formula engine or the panel, or a file that cannot be written
constexpr int ExitFault = 2;        // a floating-point fault
constexpr int ExitRowsNeverEnd = 3; // --render: rows that would never end
constexpr int ExitUsage = 64;       // wrong usage, as sysexits' EX_USAGE

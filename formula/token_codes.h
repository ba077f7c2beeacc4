#pragma once
// One-byte codes that the encoded formula text and the compiled program share: the encoder writes them for the
// unary minus and the function names, the compiler turns them into operations, the evaluator executes them.

#include <cstdint>

inline constexpr uint8_t TokUnaryMinus = 199;
inline constexpr uint8_t TokSin = 200;
inline constexpr uint8_t TokCos = 201;
inline constexpr uint8_t TokExp = 202;
inline constexpr uint8_t TokLn = 203;
inline constexpr uint8_t TokArctan = 204;
inline constexpr uint8_t TokTan = 205;
inline constexpr uint8_t TokSqr = 206;
inline constexpr uint8_t TokSqrt = 207;
inline constexpr uint8_t TokAbs = 208;
inline constexpr uint8_t TokArcsin = 209;
inline constexpr uint8_t TokArccos = 210;
inline constexpr uint8_t TokFa = 211;

// Operations of the compiled program that are plain characters.
inline constexpr uint8_t OpPushNumber = '$';
inline constexpr uint8_t OpEnd = '%';

inline constexpr bool IsFunctionCode(uint8_t Code) { return Code >= TokSin && Code <= TokFa; }

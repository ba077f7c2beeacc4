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

// Operations that only the relaxed syntax compiles to; the panel's language never produces them, so its programs
// run as they always have. One operand each:
inline constexpr uint8_t OpLog10 = 212;
inline constexpr uint8_t OpLog2 = 213;
inline constexpr uint8_t OpCbrt = 214;
inline constexpr uint8_t OpSign = 215;
inline constexpr uint8_t OpFloor = 216;
inline constexpr uint8_t OpCeil = 217;
inline constexpr uint8_t OpRound = 218;
inline constexpr uint8_t OpTrunc = 219;
inline constexpr uint8_t OpSinh = 220;
inline constexpr uint8_t OpCosh = 221;
inline constexpr uint8_t OpTanh = 222;
inline constexpr uint8_t OpAsinh = 223;
inline constexpr uint8_t OpAcosh = 224;
inline constexpr uint8_t OpAtanh = 225;
// two operands, the left one below the right one on the stack:
inline constexpr uint8_t OpAtan2 = 226;
inline constexpr uint8_t OpHypot = 227;
inline constexpr uint8_t OpMod = 228;
inline constexpr uint8_t OpMin = 229;
inline constexpr uint8_t OpMax = 230;
// a definition: the top value taken off the stack into the slot numbered by the item's Value, and pushed again
// wherever the definition's name is used.
inline constexpr uint8_t OpStore = 231;
inline constexpr uint8_t OpLoad = 232;

// How many definitions a program can hold.
inline constexpr int DefinitionSlots = 128;

// Operations of the compiled program that are plain characters.
inline constexpr uint8_t OpPushNumber = '$';
inline constexpr uint8_t OpEnd = '%';

inline constexpr bool IsFunctionCode(uint8_t Code) { return Code >= TokSin && Code <= TokFa; }
inline constexpr bool IsRelaxedFunctionCode(uint8_t Code) { return Code >= OpLog10 && Code <= OpAtanh; }
inline constexpr bool IsRelaxedBinaryCode(uint8_t Code) { return Code >= OpAtan2 && Code <= OpMax; }

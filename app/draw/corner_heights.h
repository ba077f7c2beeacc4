#pragma once
// Where the walk over the cells takes the height of a corner: the formula, or a grid of data (data_heights.h); any
// surface that can say, for corner (I, J) of the grid at (X, Y), what its height is there or that it has none. A
// source is a plain function and its own data, called once for every corner the walk works out (a corner shared
// by neighbouring cells at the same doubles once), never per pixel.

#include <cstdint>
#include <string>

#include "formula/eval_postfix.h"
#include "formula/postfix_program.h"

// The height at corner (I, J) of the grid, at (X, Y): corner 0 of the cell in column c of row r is (c, r), its
// corners 1, 2 and 3 are (c + 1, r), (c + 1, r + 1) and (c, r + 1), rows and columns counted from 0 in the grid's
// own order whatever order the cells are walked in. Within a row the grid position drifts, so two cells may ask
// for the same (I, J) at x or y that differ in their last bits; X and Y are the doubles the walk reached.
//
// True with the height in Z. False where the surface has no height there, with Message saying why (a hole, or the
// end of the drawing when holes are not allowed); Z is written either way, as the drawing state keeps it. Message
// comes in as the previous corner left it. A fault throws FloatFault.
using THeightFunction = bool (*)(void* Context, int64_t I, int64_t J, double X, double Y, double& Z,
                                 std::string& Message);

struct THeightSource {
    THeightFunction Height = nullptr;
    void* Context = nullptr;
    // A corner without a height is a hole whatever the drawing options say (data's missing values), never the end
    // of the drawing.
    bool MissingIsHole = false;
    // Told when the walk begins each row (in the grid's order from 0), before the row's first corner; may be null.
    void (*StartRow)(void* Context, int64_t Row) = nullptr;
};

// The formula as a source of heights: the compiled program at the variables, X and Y those of the corner.
struct TFormulaHeights {
    const TPostfixProgram* Program = nullptr;
    TFormulaVariables Variables;
};

THeightSource FormulaHeightSource(TFormulaHeights& Formula);

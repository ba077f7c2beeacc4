/*
 * Lets the walk over the cells evaluate a compiled formula through a height source's plain
 * function pointer and untyped context.
 */
#include "app/draw/corner_heights.h"

namespace {

bool FormulaHeight(void* context, int64_t, int64_t, double x, double y, double& z, std::string& message)
{
    TFormulaHeights& formula = *static_cast<TFormulaHeights*>(context);
    formula.Variables.X = x;
    formula.Variables.Y = y;
    z = EvalPostfix(*formula.Program, formula.Variables, message);
    return message.empty();
}

} // namespace

// The source keeps Formula's address, so Formula must outlive it.
THeightSource FormulaHeightSource(TFormulaHeights& Formula) { return {FormulaHeight, &Formula}; }

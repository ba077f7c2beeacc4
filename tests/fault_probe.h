#pragma once
// Which floating-point fault an action raises, in the tests.

#include <gtest/gtest.h>

#include <string>

#include "base/float_faults.h"

template <typename Action>
FloatFaultKind FaultOf(Action&& action)
{
    try {
        action();
    } catch (const FloatFault& fault) {
        return fault.kind();
    }
    ADD_FAILURE() << "no floating-point fault was raised";
    return FloatFaultKind::InvalidOperation;
}

// The text of the fault an action raises, as the user would read it; empty when it raises none.
template <typename Action>
std::string FaultTextOf(Action&& action)
{
    try {
        action();
    } catch (const FloatFault& fault) {
        return fault.what();
    }
    return "";
}

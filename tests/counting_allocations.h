#pragma once
// For the tests that a computation touches the heap no more for a large job than for a small one: a test program
// that links tests/counting_allocations.cpp has every allocation go through its counting operator new.

// The allocations of the program so far.
long AllocationsSoFar();

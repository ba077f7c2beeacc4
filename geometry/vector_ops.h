#pragma once
// Vector arithmetic on TPoint3D. Operands are copied, so a result may be stored into one of its operands. Each
// operation computes in extended precision and rounds its result to double when it delivers it; a result beyond
// the double range is an overflow fault.

#include "geometry/point3d.h"

// B - A: the vector that leads from point A to point B. Note the operand order.
TPoint3D VecSub(TPoint3D A, TPoint3D B);

// A.x*B.x + A.y*B.y + A.z*B.z, summed in that order.
double Dot(TPoint3D A, TPoint3D B);

// The right-handed vector product A x B.
TPoint3D Cross(TPoint3D A, TPoint3D B);

// The length of A.
double Norm(TPoint3D A);

// The cosine of the angle between A and B, not clamped to [-1, 1]; 0 when either is shorter than 1e-25.
double CosAngle(TPoint3D A, TPoint3D B);

// CosAngle in its steps, for callers that reuse a length: whether a length counts as null, and the cosine from
// the dot product and the two lengths, neither null.
bool IsNullLength(double Length);
double CosineOf(double Dot, double NormA, double NormB);
// CosineOf(...) > 0, mostly without dividing.
bool CosinePositive(double Dot, double NormA, double NormB);

#pragma once
// The numbers a mesh file holds: STL's 32-bit floats, the doubles of PLY, and OBJ's text read back as doubles. A
// coordinate that is finite as a double may not be in the file (a height of 1e52 in an STL file), and a scale
// or a solid's thickness may take a finite height beyond a double: a file with such a number is of no use, so
// the mesh is refused.

#include <string>

#include "app/mesh/mesh_options.h"
#include "app/mesh/mesh_types.h"

// Whether the number is finite once stored in a file of this format.
bool FitsMeshFile(TMeshFormat Format, double Value);

// Empty when every coordinate of the point fits the file, else the message that names the first that does not.
std::string PointOutOfRange(TMeshFormat Format, const TMeshPoint& Point);

// The same for the height of a solid's base.
std::string BaseOutOfRange(TMeshFormat Format, double BaseZ);

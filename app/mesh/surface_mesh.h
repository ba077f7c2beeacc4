#pragma once
// The drawing's surface swept into a mesh: every cell the drawing evaluates, holes included, goes to the mesh
// builder row by row, without a picture.

#include "app/draw/surface_sweep.h"
#include "app/mesh/mesh_builder.h"

struct TSurfaceMeshResult {
    TSweepResult Sweep;       // how the sweep ended, as the drawing's would
    bool WriteFailed = false; // writing stopped the sweep; FinishMesh gives the reason
};

// Sweeps the surface as SweepCells does into the started Builder, which the caller then finishes or abandons.
// Throws FloatFault as the drawing would, and whatever Options.AfterRow throws.
TSurfaceMeshResult SweepIntoMesh(TMeshBuilder& Builder, TDraw3D& Draw, const TFunctionLimits& Limits,
                                 const TSweepParams& Params, const TSweepOptions& Options);

#pragma once
// The drawing's surface swept into a mesh: every cell the drawing evaluates, holes included, goes to the mesh
// builder row by row, without a picture.

#include "app/draw/surface_sweep.h"
#include "app/mesh/mesh_builder.h"

// The most segments a row of the mesh may have: a longer row ends the sweep as a failed write, with the reason
// in the builder (FinishMesh gives it).
inline constexpr std::size_t MaxMeshRowCells = std::size_t{1} << 18;

struct TSurfaceMeshResult {
    TSweepResult Sweep;       // how the sweep ended, as the drawing's would
    bool WriteFailed = false; // writing stopped the sweep; FinishMesh gives the reason
};

// Who builds and writes the mesh: the sweeping thread between its rows, or a second thread that takes the swept
// rows in order from a few reused row buffers while the calling thread sweeps the next ones. WherePays uses the
// second thread when several CPUs are usable and the grid is large enough (or Options.SecondThread is Always);
// TwoThreads whenever the system gives a thread, as the tests ask on any machine.
enum class TMeshThreads { WherePays, OneThread, TwoThreads };

// Sweeps the surface as SweepCells does into the started Builder, which the caller then finishes or abandons.
// Throws FloatFault as the drawing would, and whatever Options.AfterRow throws. On two threads the sweep, its
// AfterRow and its interruption check stay on the calling thread, and the outcome is the one thread's: the first
// failure in the grid's order wins, and the builder holds the same rows (and the same part of the last row).
TSurfaceMeshResult SweepIntoMesh(TMeshBuilder& Builder, TDraw3D& Draw, const TFunctionLimits& Limits,
                                 const TSweepParams& Params, const TSweepOptions& Options,
                                 TMeshThreads Threads = TMeshThreads::WherePays);

#include "app/mesh/surface_mesh.h"

namespace {

// Ends the sweep once a row could not be written: the rest would go nowhere.
struct TWriteFailed {};

TMeshCell MeshCellOf(const TCellCorners& corners)
{
    TMeshCell cell;
    for (std::size_t i = 0; i < cell.size(); ++i)
        cell[i] = {corners[i].X, corners[i].Y, corners[i].Z, corners[i].Known};
    return cell;
}

} // namespace

TSurfaceMeshResult SweepIntoMesh(TMeshBuilder& Builder, TDraw3D& Draw, const TFunctionLimits& Limits,
                                 const TSweepParams& Params, const TSweepOptions& Options)
{
    TCellSink sink;
    sink.Cell = [&Builder](const TCellCorners& corners) { AddMeshCell(Builder, MeshCellOf(corners)); };
    sink.RowEnd = [&Builder] {
        if (!EndMeshRow(Builder)) throw TWriteFailed{};
    };
    TSurfaceMeshResult result;
    try {
        result.Sweep = SweepCells(Draw, Limits, Params, Options, sink);
    } catch (const TWriteFailed&) {
        result.WriteFailed = true;
    }
    return result;
}

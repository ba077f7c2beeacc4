#pragma once
// The drawn surface as a mesh, built while the drawing goes: it is handed every cell of a row, holes included,
// in the order the rows and cells are drawn, and the end of every row. The four corners of a cell give two
// triangles, corners (0, 1, 2) and (2, 3, 0) as the drawing fills them, turned round where the steps make them
// face down, so every triangle faces up.
//
// A cell's corner is one vertex with the corners of the neighbouring cells at the same grid point (the cell
// before or after it in the row, the cells of the rows before and after) when the cells share a side: the
// vertex of the cell drawn first, whose x and y are the same doubles as the others' or, where the grid position
// drifts in the last bit from cell to cell, nearly. Every triangle that has the vertex has its point, so the
// triangles of an STL file, which has no vertex numbers, meet at the same floats too. Two cells that meet at one corner
// only, with holes on both other sides, keep a vertex each there, so that the surface, and the solid made from it, has
// no point where two sheets touch. A row is written as soon as it ends, so memory holds two rows whatever the grid.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/mesh/mesh_options.h"
#include "app/mesh/mesh_types.h"
#include "app/mesh/mesh_writer.h"

struct TMeshBuilderCell {
    std::array<TMeshPoint, 4> Point; // scaled
    std::array<uint32_t, 4> Vertex;  // the vertex's number, or while the row is open NewVertex | its place there
    bool Present = false;            // every corner has a value
    bool Clockwise = false;          // corners 0, 1, 2 turn clockwise seen from above
};

// A vertex made in the row being built; a later cell of the row may find it is one with a vertex of the row
// before, and then it is not written.
struct TNewVertex {
    TMeshPoint Point;
    bool Used = true;
    uint32_t Number = 0;
};

inline constexpr uint32_t NewVertex = uint32_t{1} << 31;

struct TMeshBuilder {
    TMeshWriter Writer;
    double ScaleXY = 1.0, ScaleZ = 1.0, Thickness = 0.0;
    std::vector<TMeshBuilderCell> Previous, Current; // the row before and the row being built, by column
    std::vector<TNewVertex> NewVertices;
    uint32_t VertexCount = 0;
    double LowestZ = 0.0;
    TMeshPoint Least, Greatest; // the bounds of the vertices written, the base's included once it is
    double BaseZ = 0.0;
    bool Started = false;
};

// Starts a mesh to be written to Path (false, with the reason in Error, for options or a place that cannot be
// written; nothing is then written).
bool StartMesh(TMeshBuilder& Builder, const std::string& Path, const TMeshOptions& Options, std::string& Error);

// The next cell of the row being built (the first after StartMesh or EndMeshRow starts a row). A cell with a
// corner without value (or with one that is not finite) is a hole: it must be handed over all the same, so the
// columns line up.
void AddMeshCell(TMeshBuilder& Builder, const TMeshCell& Cell);

// The row is done: its vertices and triangles go to the file. False once writing has failed; FinishMesh then
// gives the reason.
bool EndMeshRow(TMeshBuilder& Builder);

// The recipe's last lines, for the comments of an OBJ or PLY file: how the drawing ended, known only now.
void EndMeshRecipe(TMeshBuilder& Builder, std::string Lines);

// Ends the row being built if there is one, writes the rest (for a solid, the base and the walls) and puts the
// file in place of the target. False, with the reason in Error, when anything failed: the target is as it was.
bool FinishMesh(TMeshBuilder& Builder, std::string& Error);

// FinishMesh in its two steps, for a caller with more to do before the target is replaced: the file complete,
// the target still as it was (its counts and box known) ...
bool CompleteMesh(TMeshBuilder& Builder, std::string& Error);
// ... and then put in the target's place; AbandonMesh instead leaves the target as it was.
bool PlaceMesh(TMeshBuilder& Builder, std::string& Error);

// Leaves the target as it was and every temporary removed.
void AbandonMesh(TMeshBuilder& Builder);

// What the file holds (after FinishMesh): all vertices, and all triangles, the solid's included.
struct TMeshCounts {
    uint64_t Vertices = 0, Triangles = 0;
};
TMeshCounts MeshCounts(const TMeshBuilder& Builder);

// The box that holds every vertex (after FinishMesh), the solid's base included; all 0 for an empty mesh.
struct TMeshBox {
    TMeshPoint Least, Greatest;
};
TMeshBox MeshBox(const TMeshBuilder& Builder);

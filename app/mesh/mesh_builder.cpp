#include "app/mesh/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/mesh/mesh_range.h"

namespace {

const TMeshBuilderCell* PresentAt(const std::vector<TMeshBuilderCell>& row, std::size_t column)
{
    return column < row.size() && row[column].Present ? &row[column] : nullptr;
}

uint32_t MakeVertex(TMeshBuilder& builder, const TMeshPoint& point)
{
    builder.NewVertices.push_back({point, true, 0});
    return NewVertex | static_cast<uint32_t>(builder.NewVertices.size() - 1);
}

// Corner 0 lies on the sides shared with the cell before it (its corner 1) and with the cell below (its corner
// 3). When both are one with it but were made apart (the cell between them is a hole), the one made in this row
// is dropped for the other.
uint32_t FirstCornerVertex(TMeshBuilder& builder, TMeshBuilderCell* before, const TMeshBuilderCell* below,
                           const TMeshBuilderCell& cell)
{
    if (before && below && before->Vertex[1] != below->Vertex[3] && (before->Vertex[1] & NewVertex)) {
        builder.NewVertices[before->Vertex[1] & ~NewVertex].Used = false;
        before->Vertex[1] = below->Vertex[3];
        before->Point[1] = below->Point[3];
    }
    if (before) return before->Vertex[1];
    if (below) return below->Vertex[3];
    return MakeVertex(builder, cell.Point[0]);
}

void NumberRowVertices(TMeshBuilder& builder)
{
    for (TNewVertex& vertex : builder.NewVertices) {
        if (!vertex.Used) continue;
        if (builder.VertexCount >= NewVertex) {
            builder.Writer.Error = "too many vertices for a mesh";
            return;
        }
        if (std::string problem = PointOutOfRange(builder.Writer.Options.Format, vertex.Point); !problem.empty()) {
            builder.Writer.Error = std::move(problem);
            return;
        }
        if (builder.VertexCount == 0) builder.Least = builder.Greatest = vertex.Point;
        builder.Least = {std::min(builder.Least.X, vertex.Point.X), std::min(builder.Least.Y, vertex.Point.Y),
                         std::min(builder.Least.Z, vertex.Point.Z)};
        builder.Greatest = {std::max(builder.Greatest.X, vertex.Point.X), std::max(builder.Greatest.Y, vertex.Point.Y),
                            std::max(builder.Greatest.Z, vertex.Point.Z)};
        builder.LowestZ = builder.Least.Z;
        vertex.Number = builder.VertexCount++;
        PutMeshVertex(builder.Writer, vertex.Point);
    }
    for (TMeshBuilderCell& cell : builder.Current)
        for (uint32_t& vertex : cell.Vertex)
            if (cell.Present && (vertex & NewVertex)) vertex = builder.NewVertices[vertex & ~NewVertex].Number;
}

void PutTriangle(TMeshBuilder& builder, const TMeshBuilderCell& cell, std::size_t a, std::size_t b, std::size_t c)
{
    const uint32_t vertex[3] = {cell.Vertex[a], cell.Vertex[b], cell.Vertex[c]};
    const TMeshPoint* const point[3] = {&cell.Point[a], &cell.Point[b], &cell.Point[c]};
    PutMeshTriangle(builder.Writer, vertex, point);
}

void PutCellTriangles(TMeshBuilder& builder, const TMeshBuilderCell& cell)
{
    if (cell.Clockwise) {
        PutTriangle(builder, cell, 0, 2, 1);
        PutTriangle(builder, cell, 2, 0, 3);
    } else {
        PutTriangle(builder, cell, 0, 1, 2);
        PutTriangle(builder, cell, 2, 3, 0);
    }
}

// Side Side of a cell runs from its corner Side to the next; the triangles go along it that way unless they
// were turned round.
void PutSideIfBoundary(TMeshBuilder& builder, const TMeshBuilderCell& cell, std::size_t side,
                       const TMeshBuilderCell* other, std::size_t otherSide)
{
    const std::size_t from = side, to = (side + 1) % 4;
    if (other && other->Vertex[(otherSide + 1) % 4] == cell.Vertex[from] && other->Vertex[otherSide] == cell.Vertex[to])
        return;
    if (cell.Clockwise)
        PutBoundaryEdge(builder.Writer, cell.Vertex[to], cell.Vertex[from], cell.Point[to], cell.Point[from]);
    else PutBoundaryEdge(builder.Writer, cell.Vertex[from], cell.Vertex[to], cell.Point[from], cell.Point[to]);
}

// The sides of this row's cells that no cell of this row or the row before shares, and the upper sides of the
// row before that no cell of this row shares.
void PutRowBoundary(TMeshBuilder& builder)
{
    const std::vector<TMeshBuilderCell>& row = builder.Current;
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (!row[column].Present) continue;
        PutSideIfBoundary(builder, row[column], 0, PresentAt(builder.Previous, column), 2);
        PutSideIfBoundary(builder, row[column], 1, PresentAt(row, column + 1), 3);
        PutSideIfBoundary(builder, row[column], 3, column > 0 ? PresentAt(row, column - 1) : nullptr, 1);
    }
    for (std::size_t column = 0; column < builder.Previous.size(); ++column)
        if (builder.Previous[column].Present)
            PutSideIfBoundary(builder, builder.Previous[column], 2, PresentAt(row, column), 0);
}

} // namespace

bool StartMesh(TMeshBuilder& Builder, const std::string& Path, const TMeshOptions& Options, std::string& Error)
{
    Builder.Previous.clear();
    Builder.Current.clear();
    Builder.NewVertices.clear();
    Builder.VertexCount = 0;
    Builder.LowestZ = 0.0;
    Builder.Least = Builder.Greatest = {};
    Builder.ScaleXY = Options.Scale;
    Builder.ScaleZ = Options.Scale * Options.ZScale;
    Builder.Thickness = Options.SolidThickness;
    Builder.Started = OpenMeshWriter(Builder.Writer, Path, Options, Error);
    return Builder.Started;
}

void AddMeshCell(TMeshBuilder& Builder, const TMeshCell& Cell)
{
    const std::size_t column = Builder.Current.size();
    TMeshBuilderCell& cell = Builder.Current.emplace_back();
    // A value that is not a number, or not finite, is no place for a vertex either.
    cell.Present = std::all_of(Cell.begin(), Cell.end(), [](const TMeshCorner& c) {
        return c.Defined && std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z);
    });
    if (!cell.Present) return;
    for (std::size_t i = 0; i < 4; ++i)
        cell.Point[i] = {Cell[i].X * Builder.ScaleXY, Cell[i].Y * Builder.ScaleXY, Cell[i].Z * Builder.ScaleZ};
    const double turn =
        (Cell[1].X - Cell[0].X) * (Cell[2].Y - Cell[0].Y) - (Cell[1].Y - Cell[0].Y) * (Cell[2].X - Cell[0].X);
    cell.Clockwise = turn < 0.0;

    // The corner on a side shared with a neighbour is the neighbour's vertex, even where the drifting grid
    // position made its doubles differ in the last bit: a mesh with cracks a bit wide would be of no use.
    TMeshBuilderCell* before =
        column > 0 && Builder.Current[column - 1].Present ? &Builder.Current[column - 1] : nullptr;
    const TMeshBuilderCell* below = PresentAt(Builder.Previous, column);
    cell.Vertex[0] = FirstCornerVertex(Builder, before, below, cell);
    cell.Vertex[1] = below ? below->Vertex[2] : MakeVertex(Builder, cell.Point[1]);
    cell.Vertex[2] = MakeVertex(Builder, cell.Point[2]);
    cell.Vertex[3] = before ? before->Vertex[2] : MakeVertex(Builder, cell.Point[3]);
    // A shared vertex has the point of the cell that made it.
    if (before) cell.Point[0] = before->Point[1];
    else if (below) cell.Point[0] = below->Point[3];
    if (below) cell.Point[1] = below->Point[2];
    if (before) cell.Point[3] = before->Point[2];
}

bool EndMeshRow(TMeshBuilder& Builder)
{
    if (!MeshWriterFailed(Builder.Writer)) {
        NumberRowVertices(Builder);
        for (const TMeshBuilderCell& cell : Builder.Current)
            if (cell.Present) PutCellTriangles(Builder, cell);
        PutRowBoundary(Builder);
    }
    Builder.Previous.swap(Builder.Current);
    Builder.Current.clear();
    Builder.NewVertices.clear();
    return !MeshWriterFailed(Builder.Writer);
}

void EndMeshRecipe(TMeshBuilder& Builder, std::string Lines) { Builder.Writer.Options.RecipeEnd = std::move(Lines); }

bool CompleteMesh(TMeshBuilder& Builder, std::string& Error)
{
    if (!Builder.Started) {
        Error = "no mesh was started";
        return false;
    }
    if (!Builder.Current.empty()) EndMeshRow(Builder);
    for (const TMeshBuilderCell& cell : Builder.Previous)
        if (cell.Present) PutSideIfBoundary(Builder, cell, 2, nullptr, 0);
    // The base lies below the lowest vertex even when the thickness is lost in its magnitude.
    double baseZ = Builder.LowestZ - Builder.Thickness * Builder.ScaleZ;
    if (!(baseZ < Builder.LowestZ)) baseZ = std::nextafter(Builder.LowestZ, -std::numeric_limits<double>::infinity());
    if (Builder.Thickness > 0.0 && Builder.VertexCount > 0 && Builder.Writer.Error.empty())
        Builder.Writer.Error = BaseOutOfRange(Builder.Writer.Options.Format, baseZ);
    Builder.Previous.clear();
    Builder.Started = false;
    Builder.BaseZ = baseZ;
    return CompleteMeshWriter(Builder.Writer, baseZ, Error);
}

bool PlaceMesh(TMeshBuilder& Builder, std::string& Error) { return PlaceMeshWriter(Builder.Writer, Error); }

bool FinishMesh(TMeshBuilder& Builder, std::string& Error)
{
    return CompleteMesh(Builder, Error) && PlaceMesh(Builder, Error);
}

void AbandonMesh(TMeshBuilder& Builder)
{
    AbandonMeshWriter(Builder.Writer);
    Builder.Previous.clear();
    Builder.Current.clear();
    Builder.NewVertices.clear();
    Builder.Started = false;
}

TMeshCounts MeshCounts(const TMeshBuilder& Builder)
{
    const TMeshWriter& writer = Builder.Writer;
    const bool solid = writer.Options.SolidThickness > 0.0;
    return {writer.VertexCount * (solid ? 2 : 1),
            writer.TriangleCount * (solid ? 2 : 1) + (solid ? 2 * writer.EdgeCount : 0)};
}

TMeshBox MeshBox(const TMeshBuilder& Builder)
{
    TMeshBox box{Builder.Least, Builder.Greatest};
    if (Builder.Writer.Options.SolidThickness > 0.0 && Builder.VertexCount > 0) box.Least.Z = Builder.BaseZ;
    return box;
}

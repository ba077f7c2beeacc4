/*
 * Builds the PLY header as text and packs vertices and faces as bytes in the layout it declares.
 */
#include "app/mesh/ply_records.h"

#include "app/mesh/little_endian.h"
#include "app/mesh/recipe_lines.h"

std::string PlyHeader(std::string_view Recipe, uint64_t VertexCount, uint64_t FaceCount)
{
    std::string text = "ply\nformat binary_little_endian 1.0\ncomment Velmora surface mesh\n";
    for (std::string_view line : RecipeLines(Recipe)) {
        text += "comment ";
        text += line;
        text += '\n';
    }
    text += "element vertex " + std::to_string(VertexCount) + "\n";
    text += "property double x\nproperty double y\nproperty double z\n";
    text += "element face " + std::to_string(FaceCount) + "\n";
    text += "property list uchar int vertex_indices\nend_header\n";
    return text;
}

// Gives the end of the record, so that calls can be nested, as PutBoundaryEdge does for an edge's
// two points.
uint8_t* PutPlyVertex(uint8_t* At, const TMeshPoint& Point)
{
    At = PutF64(At, Point.X);
    At = PutF64(At, Point.Y);
    return PutF64(At, Point.Z);
}

// The header declares the numbers as int, so they must stay below 2^31.
uint8_t* PutPlyFace(uint8_t* At, uint32_t A, uint32_t B, uint32_t C)
{
    *At++ = 3;
    At = PutU32(At, A);
    At = PutU32(At, B);
    return PutU32(At, C);
}

#pragma once
// What the mesh tests share: grids swept with the drawing's own additions, and the three file formats read back.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/mesh/mesh_builder.h"

// A grid as the drawing sweeps it: rows from Y1, cells from X1 while the next one starts at most at X2, every
// position a stored double sum or difference.
struct TTestGrid {
    double X1 = 0.0, X2 = 1.0, Y1 = 0.0, StepX = 0.25, StepY = 0.25;
    int Rows = 4;
};

using TValueAt = std::function<std::optional<double>(double, double)>;

inline TMeshCorner CornerAt(double x, double y, const TValueAt& value)
{
    const std::optional<double> z = value(x, y);
    return {x, y, z.value_or(0.0), z.has_value()};
}

// Feeds the builder every cell of the grid, row by row, and ends every row.
inline void FeedGrid(TMeshBuilder& builder, const TTestGrid& grid, const TValueAt& value)
{
    double y = grid.Y1;
    for (int row = 0; row < grid.Rows; ++row) {
        double x = grid.X1;
        do {
            TMeshCell cell;
            cell[0] = CornerAt(x, y, value);
            x = x + grid.StepX;
            cell[1] = CornerAt(x, y, value);
            y = y + grid.StepY;
            cell[2] = CornerAt(x, y, value);
            x = x - grid.StepX;
            cell[3] = CornerAt(x, y, value);
            y = y - grid.StepY;
            x = x + grid.StepX;
            AddMeshCell(builder, cell);
        } while (x <= grid.X2);
        EndMeshRow(builder);
        y = y + grid.StepY;
    }
}

// A mesh as read from a file: vertices and triangles by vertex number (an STL file gives three new vertices per
// triangle, and its normals).
struct TReadMesh {
    std::vector<std::array<double, 3>> Points;
    std::vector<std::array<uint32_t, 3>> Faces;
    std::vector<std::array<float, 3>> Normals; // STL only
    std::vector<std::string> Comments;
};

inline uint32_t ReadU32(const std::string& bytes, std::size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

inline TReadMesh ReadStl(const std::string& bytes)
{
    TReadMesh mesh;
    if (bytes.size() < 84) return mesh;
    const uint32_t count = ReadU32(bytes, 80);
    if (bytes.size() != 84 + std::size_t{count} * 50) return mesh;
    for (uint32_t i = 0; i < count; ++i) {
        float values[12];
        std::memcpy(values, bytes.data() + 84 + std::size_t{i} * 50, sizeof values);
        mesh.Normals.push_back({values[0], values[1], values[2]});
        std::array<uint32_t, 3> face{};
        for (std::size_t k = 0; k < 3; ++k) {
            face[k] = static_cast<uint32_t>(mesh.Points.size());
            mesh.Points.push_back({values[3 + 3 * k], values[4 + 3 * k], values[5 + 3 * k]});
        }
        mesh.Faces.push_back(face);
    }
    return mesh;
}

inline TReadMesh ReadObj(const std::string& text)
{
    TReadMesh mesh;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# ", 0) == 0) {
            mesh.Comments.push_back(line.substr(2));
        } else if (line.rfind("v ", 0) == 0) {
            const char* at = line.c_str() + 2;
            std::array<double, 3> point{};
            for (double& value : point) {
                char* next = nullptr;
                value = std::strtod(at, &next);
                at = next;
            }
            mesh.Points.push_back(point);
        } else if (line.rfind("f ", 0) == 0) {
            std::istringstream numbers(line.substr(2));
            std::array<uint32_t, 3> face{};
            for (uint32_t& index : face) {
                numbers >> index;
                --index;
            }
            mesh.Faces.push_back(face);
        }
    }
    return mesh;
}

inline TReadMesh ReadPly(const std::string& bytes)
{
    TReadMesh mesh;
    const std::size_t end = bytes.find("end_header\n");
    if (end == std::string::npos) return mesh;
    std::istringstream header(bytes.substr(0, end));
    std::size_t vertices = 0, faces = 0;
    for (std::string line; std::getline(header, line);) {
        if (line.rfind("comment ", 0) == 0) mesh.Comments.push_back(line.substr(8));
        if (line.rfind("element vertex ", 0) == 0) vertices = std::stoul(line.substr(15));
        if (line.rfind("element face ", 0) == 0) faces = std::stoul(line.substr(13));
    }
    std::size_t at = end + 11;
    if (bytes.size() != at + vertices * 24 + faces * 13) return mesh;
    for (std::size_t i = 0; i < vertices; ++i, at += 24) {
        std::array<double, 3> point{};
        std::memcpy(point.data(), bytes.data() + at, 24);
        mesh.Points.push_back(point);
    }
    for (std::size_t i = 0; i < faces; ++i, at += 13) {
        if (bytes[at] != 3) return {};
        mesh.Faces.push_back({ReadU32(bytes, at + 1), ReadU32(bytes, at + 5), ReadU32(bytes, at + 9)});
    }
    return mesh;
}

// How many times each directed edge (from, to) appears in the triangles.
inline std::map<std::pair<uint32_t, uint32_t>, int> DirectedEdges(const TReadMesh& mesh)
{
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (const auto& face : mesh.Faces)
        for (std::size_t k = 0; k < 3; ++k) ++edges[{face[k], face[(k + 1) % 3]}];
    return edges;
}

// The triangle's normal, not normalised.
inline std::array<double, 3> FaceNormal(const TReadMesh& mesh, const std::array<uint32_t, 3>& face)
{
    const auto& a = mesh.Points[face[0]];
    const auto& b = mesh.Points[face[1]];
    const auto& c = mesh.Points[face[2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// The volume the triangles enclose, positive when they face outwards.
inline double SignedVolume(const TReadMesh& mesh)
{
    double volume = 0.0;
    for (const auto& face : mesh.Faces) {
        const auto& a = mesh.Points[face[0]];
        const auto& b = mesh.Points[face[1]];
        const auto& c = mesh.Points[face[2]];
        volume += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                  a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return volume / 6.0;
}

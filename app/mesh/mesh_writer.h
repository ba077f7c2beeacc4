#pragma once
// Writes a mesh as it is made: the surface's vertices and triangles as they come, row after row, and at the end,
// for a solid, the base and the walls, which need the lowest point of the whole surface first. Memory stays the
// same whatever the mesh's size: what must wait for the end waits in temporary files, and the file itself goes
// to a temporary beside the target that replaces it only when all is written.
//
// STL streams its triangles into the file and overwrites the count in its header at the end; the base is the
// surface's triangles read back from the file. OBJ streams its lines into the file; for a solid the vertices and
// triangles wait in temporary files too, for the base. PLY needs its counts in the header before any vertex,
// and all vertices before any face: vertices and faces wait in temporary files and the file is written at the
// end, header first, with exact counts.

#include <cstdint>
#include <string>

#include "app/image_io/atomic_file.h"
#include "app/mesh/byte_stream.h"
#include "app/mesh/mesh_options.h"
#include "app/mesh/mesh_types.h"
#include "app/mesh/obj_records.h"

struct TMeshWriter {
    TMeshOptions Options;
    TAtomicFile Target;
    int Descriptor = -1; // the new file, a second descriptor of it, to be read back as well as written
    TByteStream Output;
    TSpool Vertices;      // PLY, and OBJ for a solid: each surface vertex as three doubles
    TSpool Faces;         // PLY, and OBJ for a solid: each surface triangle as three uint32 vertex numbers
    TSpool Edges;         // for a solid: each boundary edge as two uint32 vertex numbers and its two ends
    TObjNumberCache RowY; // OBJ: the y the vertices of a row share
    uint64_t VertexCount = 0, TriangleCount = 0, EdgeCount = 0;
    std::string Error; // the first failure that is not the streams'
};

// Opens the target's temporary (false, with the reason in Error, when Path cannot be written).
bool OpenMeshWriter(TMeshWriter& Writer, const std::string& Path, const TMeshOptions& Options, std::string& Error);

// The next vertex of the surface, numbered from 0 in the order given.
void PutMeshVertex(TMeshWriter& Writer, const TMeshPoint& Point);

// A triangle of the surface: its vertices' numbers and points, counterclockwise seen from above.
void PutMeshTriangle(TMeshWriter& Writer, const uint32_t (&Vertex)[3], const TMeshPoint* const (&Point)[3]);

// An edge of the surface that only one triangle has, in the direction that triangle goes along it; the solid's
// wall stands on it.
void PutBoundaryEdge(TMeshWriter& Writer, uint32_t From, uint32_t To, const TMeshPoint& FromPoint,
                     const TMeshPoint& ToPoint);

// Whether anything written so far has failed (the reason comes from CloseMeshWriter).
bool MeshWriterFailed(const TMeshWriter& Writer);

// Writes the rest (the base at BaseZ and the walls, for a solid) and puts the file in place of the target.
// False, with the reason in Error, when anything failed; the target is then as it was.
bool CloseMeshWriter(TMeshWriter& Writer, double BaseZ, std::string& Error);

// CloseMeshWriter in its two steps: everything written, the target still as it was (false, with the reason in
// Error, when anything failed; every temporary is then gone) ...
bool CompleteMeshWriter(TMeshWriter& Writer, double BaseZ, std::string& Error);
// ... and then the file, synced, in the target's place (or, by AbandonMeshWriter, not).
bool PlaceMeshWriter(TMeshWriter& Writer, std::string& Error);

// Leaves the target as it was and removes every temporary.
void AbandonMeshWriter(TMeshWriter& Writer);

/*
 * Turns vertices, triangles and boundary edges into an STL, OBJ or PLY file, closed into a solid
 * on request. Between opening and completing, records go straight to Output where the format
 * allows it, and into the spools where they are needed again. Completing runs the format's
 * finishing step, which replays the spools, or for STL the triangles already written, to make the
 * base and walls. The put functions return no errors: failures stay in the streams or in Error
 * until they are asked for. A completed file must still be placed or abandoned.
 */
#include "app/mesh/mesh_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "app/mesh/little_endian.h"
#include "app/mesh/obj_records.h"
#include "app/mesh/ply_records.h"
#include "app/mesh/stl_records.h"

namespace {

constexpr std::size_t FaceRecordSize = 12;
// Two 4-byte vertex numbers, then the From point at offset 8 and the To point right behind it;
// PutBoundaryEdge writes this layout and PutWalls reads it.
constexpr std::size_t EdgeRecordSize = 8 + 2 * PlyVertexSize;

bool Solid(const TMeshWriter& writer) { return writer.Options.SolidThickness > 0.0; }
// This decides for the faces as well as the vertices: opening the spools and appending to them
// both go by it, so a change here moves both together.
bool KeepsVertices(const TMeshWriter& writer)
{
    return writer.Options.Format == TMeshFormat::Ply || (writer.Options.Format == TMeshFormat::Obj && Solid(writer));
}

void AppendText(TByteStream& stream, const std::string& text) { Append(stream, text.data(), text.size()); }

TMeshPoint PointAt(const uint8_t* record) { return {GetF64(record), GetF64(record + 8), GetF64(record + 16)}; }

TMeshPoint OnBase(TMeshPoint point, double baseZ)
{
    point.Z = baseZ;
    return point;
}

// The triangle in the file's format; vertex numbers count from 0.
void PutTriangle(TMeshWriter& writer, uint64_t a, uint64_t b, uint64_t c, const TMeshPoint& pa, const TMeshPoint& pb,
                 const TMeshPoint& pc)
{
    switch (writer.Options.Format) {
    case TMeshFormat::Stl:
        PutStlTriangle(Room(writer.Output, StlTriangleSize), pa, pb, pc);
        Advance(writer.Output, StlTriangleSize);
        break;
    case TMeshFormat::Obj: {
        // The length of a face line varies, so room for the longest is taken and only the bytes
        // really written are counted.
        char* line = reinterpret_cast<char*>(Room(writer.Output, ObjFaceLineMax));
        Advance(writer.Output, static_cast<std::size_t>(PutObjFace(line, a, b, c) - line));
        break;
    }
    case TMeshFormat::Ply: {
        uint8_t record[PlyFaceSize];
        // The casts lose nothing: PLY triangles get here only from FinishPly, which has by then
        // refused more than 2147483647 vertices, the base's included.
        PutPlyFace(record, static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c));
        Append(writer.Output, record, sizeof record);
        break;
    }
    }
}

// The base of an STL solid: every surface triangle read back from the file, flat at the base's height and
// turned the other way round.
void PutStlBase(TMeshWriter& writer, double baseZ)
{
    constexpr std::size_t chunk = 8192;
    std::vector<uint8_t> surface(StlTriangleSize * chunk);
    // TriangleCount counts surface triangles only, so the base triangles appended here do not
    // lengthen the loop. 20000 triangles are read in chunks of 8192, 8192 and 3616.
    for (uint64_t done = 0; done < writer.TriangleCount;) {
        const auto count = static_cast<std::size_t>(std::min<uint64_t>(chunk, writer.TriangleCount - done));
        if (!ReadStream(writer.Output, StlHeaderSize + done * StlTriangleSize, surface.data(), count * StlTriangleSize))
            return;
        for (std::size_t i = 0; i < count; ++i) {
            PutStlBaseTriangle(Room(writer.Output, StlTriangleSize), surface.data() + i * StlTriangleSize, baseZ);
            Advance(writer.Output, StlTriangleSize);
        }
        done += count;
    }
}

// The vertices of the base, below those of the surface, numbered after them. OBJ keeps the text of each
// vertex's x and y: the base's lines are that and the base's z, written once.
void PutKeptVerticesOnBase(TMeshWriter& writer, double baseZ)
{
    const bool obj = writer.Options.Format == TMeshFormat::Obj;
    char z[ObjVertexLineMax];
    const std::size_t zSize = static_cast<std::size_t>(PutObjCoordinate(z, baseZ) - z);
    z[zSize] = '\n';
    TSpoolReader reader;
    StartReading(reader, writer.Vertices, obj ? ObjPlaceRecordSize : PlyVertexSize);
    while (const uint8_t* record = NextRecord(reader)) {
        if (obj) {
            // The record's whole place is copied, its unused end overwritten by z.
            char* line = reinterpret_cast<char*>(Room(writer.Output, ObjPlaceRecordSize + zSize));
            std::memcpy(line, record + 1, ObjPlaceRecordSize - 1);
            // record[0] is the length of the kept text. With 20 bytes of text and a z of 6, z
            // starts at offset 20, its newline is at 26 and 27 bytes are counted.
            std::memcpy(line + record[0], z, zSize + 1);
            Advance(writer.Output, record[0] + zSize + 1);
        } else {
            uint8_t bytes[PlyVertexSize];
            PutPlyVertex(bytes, OnBase(PointAt(record), baseZ));
            Append(writer.Output, bytes, sizeof bytes);
        }
    }
}

// The surface's triangles as kept, Shift added to every vertex number and the order turned round when Reverse.
void PutKeptFaces(TMeshWriter& writer, uint64_t shift, bool reverse)
{
    TSpoolReader reader;
    StartReading(reader, writer.Faces, FaceRecordSize);
    // Faces are kept for OBJ and PLY only, whose triangles are written from vertex numbers alone,
    // so no points are needed.
    const TMeshPoint none;
    while (const uint8_t* record = NextRecord(reader)) {
        const uint64_t a = GetU32(record) + shift, b = GetU32(record + 4) + shift, c = GetU32(record + 8) + shift;
        // Swapping the last two corners makes the base face down. With a shift of 100, the surface
        // triangle (7, 8, 9) becomes (107, 109, 108).
        if (reverse) PutTriangle(writer, a, c, b, none, none, none);
        else PutTriangle(writer, a, b, c, none, none, none);
    }
}

// A wall on every boundary edge From -> To: the quadrilateral To, From, From below, To below, in two triangles,
// which goes along the edge the other way than the surface and along the base's edge the other way than the base.
void PutWalls(TMeshWriter& writer, double baseZ)
{
    TSpoolReader reader;
    StartReading(reader, writer.Edges, EdgeRecordSize);
    // The base has one vertex for each surface vertex, in the same order, so the one below vertex
    // n is n + VertexCount. With 100 vertices, the edge 3 -> 4 gives the triangles (4, 3, 103) and
    // (103, 104, 4).
    const uint64_t below = writer.VertexCount;
    while (const uint8_t* record = NextRecord(reader)) {
        const uint64_t from = GetU32(record), to = GetU32(record + 4);
        const TMeshPoint fromPoint = PointAt(record + 8), toPoint = PointAt(record + 8 + PlyVertexSize);
        const TMeshPoint fromBase = OnBase(fromPoint, baseZ), toBase = OnBase(toPoint, baseZ);
        PutTriangle(writer, to, from, from + below, toPoint, fromPoint, fromBase);
        PutTriangle(writer, from + below, to + below, to, fromBase, toBase, toPoint);
    }
}

bool Failed(const TMeshWriter& writer)
{
    return !writer.Error.empty() || writer.Output.Error != 0 || writer.Vertices.Stream.Error != 0 ||
           writer.Faces.Stream.Error != 0 || writer.Edges.Stream.Error != 0;
}

std::string FailureText(const TMeshWriter& writer)
{
    if (!writer.Error.empty()) return writer.Error;
    if (writer.Output.Error != 0) return StreamError(writer.Output);
    for (const TSpool* spool : {&writer.Vertices, &writer.Faces, &writer.Edges})
        if (spool->Stream.Error != 0) return StreamError(spool->Stream);
    return {};
}

// Both fields hold the same descriptor, so both are cleared. A second call then does nothing,
// which matters because AbandonMeshWriter may follow at any stage.
void CloseDescriptor(TMeshWriter& writer)
{
    if (writer.Descriptor >= 0) close(writer.Descriptor);
    writer.Descriptor = -1;
    writer.Output.Descriptor = -1;
}

void FinishStl(TMeshWriter& writer, double baseZ)
{
    uint64_t count = writer.TriangleCount;
    if (Solid(writer)) {
        // The base repeats every surface triangle and each boundary edge adds two for its wall: a
        // single cell with 2 triangles and 4 edges gives 2 + 2 + 8 = 12.
        count += writer.TriangleCount + 2 * writer.EdgeCount;
        PutStlBase(writer, baseZ);
        PutWalls(writer, baseZ);
    }
    if (count > std::numeric_limits<uint32_t>::max()) {
        writer.Error = "too many triangles for an STL file";
        return;
    }
    uint8_t header[StlHeaderSize];
    PutStlHeader(header, static_cast<uint32_t>(count));
    // This replaces the header with a count of 0 that OpenMeshWriter put at the start to hold the
    // place.
    PatchStream(writer.Output, 0, header, sizeof header);
}

void FinishObj(TMeshWriter& writer, double baseZ)
{
    if (Solid(writer)) {
        // OBJ numbers vertices by the order of their lines, so the base's must follow all of the
        // surface's, in the same order, for the shifted numbers below to be right.
        PutKeptVerticesOnBase(writer, baseZ);
        PutKeptFaces(writer, writer.VertexCount, true);
        PutWalls(writer, baseZ);
    }
    AppendText(writer.Output, ObjFooter(writer.Options.RecipeEnd));
}

void FinishPly(TMeshWriter& writer, double baseZ)
{
    const bool solid = Solid(writer);
    const uint64_t vertices = writer.VertexCount * (solid ? 2 : 1);
    // These counts go into the header before the records, so they must match exactly what is
    // written below. A single cell as a solid has 4 * 2 = 8 vertices and 2 * 2 + 2 * 4 = 12 faces.
    const uint64_t faces = writer.TriangleCount * (solid ? 2 : 1) + (solid ? 2 * writer.EdgeCount : 0);
    if (vertices > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        writer.Error = "too many vertices for a PLY file";
        return;
    }
    std::string recipe = writer.Options.Recipe;
    // Without this newline the first line of RecipeEnd would run on from the last line of Recipe.
    if (!recipe.empty() && recipe.back() != '\n') recipe += '\n';
    AppendText(writer.Output, PlyHeader(recipe + writer.Options.RecipeEnd, vertices, faces));
    TSpoolReader reader;
    StartReading(reader, writer.Vertices, PlyVertexSize);
    while (const uint8_t* record = NextRecord(reader)) Append(writer.Output, record, PlyVertexSize);
    if (solid) PutKeptVerticesOnBase(writer, baseZ);
    PutKeptFaces(writer, 0, false);
    if (solid) {
        PutKeptFaces(writer, writer.VertexCount, true);
        PutWalls(writer, baseZ);
    }
}

} // namespace

bool OpenMeshWriter(TMeshWriter& Writer, const std::string& Path, const TMeshOptions& Options, std::string& Error)
{
    // Lets a writer be used again: whatever an earlier mesh left open is closed and its target
    // abandoned before the fields are reset.
    AbandonMeshWriter(Writer);
    Writer.Options = Options;
    Writer.VertexCount = Writer.TriangleCount = Writer.EdgeCount = 0;
    Writer.RowY = {};
    Writer.Error.clear();
    Error = MeshOptionsProblem(Options);
    if (!Error.empty()) return false;
    if (!Writer.Target.Open(Path, Error)) return false;
    // A duplicate can be closed once the writing is done while Target keeps its own descriptor for
    // the commit.
    Writer.Descriptor = fcntl(Writer.Target.Descriptor(), F_DUPFD_CLOEXEC, 0);
    const int folder = Writer.Target.Folder();
    const bool spooled =
        (!KeepsVertices(Writer) || (OpenSpool(Writer.Vertices, folder) && OpenSpool(Writer.Faces, folder))) &&
        (!Solid(Writer) || OpenSpool(Writer.Edges, folder));
    if (Writer.Descriptor < 0 || !spooled) {
        // EIO stands in when errno was not set, so the message never reports success for a
        // failure.
        Error = std::strerror(errno != 0 ? errno : EIO);
        AbandonMeshWriter(Writer);
        return false;
    }
    AttachStream(Writer.Output, Writer.Descriptor);
    Writer.Output.StartsWriteBack = true; // the file is synced before it takes the target's place
    if (Options.Format == TMeshFormat::Stl) {
        uint8_t header[StlHeaderSize];
        PutStlHeader(header, 0);
        Append(Writer.Output, header, sizeof header);
    } else if (Options.Format == TMeshFormat::Obj) {
        AppendText(Writer.Output, ObjHeader(Options.Recipe));
    }
    return true;
}

void PutMeshVertex(TMeshWriter& Writer, const TMeshPoint& Point)
{
    // For STL the count is all that happens here, since its triangles carry their points
    // themselves.
    ++Writer.VertexCount;
    if (Writer.Options.Format == TMeshFormat::Obj) {
        char* line = reinterpret_cast<char*>(Room(Writer.Output, ObjVertexLineMax));
        // x starts one byte in, leaving the first for the 'v'. place then marks the end of y,
        // where the surface's z is written and where PutKeptVerticesOnBase puts the base's z
        // instead.
        char* place = PutObjCoordinate(PutObjCoordinate(line + 1, Point.X), Point.Y, Writer.RowY);
        line[0] = 'v';
        if (KeepsVertices(Writer)) {
            // The record's whole place is copied from the line (a buffer longer than it), used or not.
            uint8_t* record = Room(Writer.Vertices.Stream, ObjPlaceRecordSize);
            // The length is kept in one byte, so the text up to the end of y must not exceed 255
            // bytes.
            record[0] = static_cast<uint8_t>(place - line);
            std::memcpy(record + 1, line, ObjPlaceRecordSize - 1);
            Advance(Writer.Vertices.Stream, ObjPlaceRecordSize);
        }
        char* end = PutObjCoordinate(place, Point.Z);
        *end++ = '\n';
        Advance(Writer.Output, static_cast<std::size_t>(end - line));
    } else if (KeepsVertices(Writer)) {
        uint8_t record[PlyVertexSize];
        PutPlyVertex(record, Point);
        Append(Writer.Vertices.Stream, record, sizeof record);
    }
}

void PutMeshTriangle(TMeshWriter& Writer, const uint32_t (&Vertex)[3], const TMeshPoint* const (&Point)[3])
{
    ++Writer.TriangleCount;
    if (KeepsVertices(Writer)) {
        uint8_t record[FaceRecordSize];
        // The innermost call runs first and each returns the place behind its number, so the
        // corners are stored in the order given.
        PutU32(PutU32(PutU32(record, Vertex[0]), Vertex[1]), Vertex[2]);
        Append(Writer.Faces.Stream, record, sizeof record);
    }
    if (Writer.Options.Format != TMeshFormat::Ply)
        PutTriangle(Writer, Vertex[0], Vertex[1], Vertex[2], *Point[0], *Point[1], *Point[2]);
}

void PutBoundaryEdge(TMeshWriter& Writer, uint32_t From, uint32_t To, const TMeshPoint& FromPoint,
                     const TMeshPoint& ToPoint)
{
    // Without a solid no Edges spool is open and EdgeCount stays 0, so callers may report edges
    // whatever the options.
    if (!Solid(Writer)) return;
    ++Writer.EdgeCount;
    uint8_t record[EdgeRecordSize];
    PutPlyVertex(PutPlyVertex(PutU32(PutU32(record, From), To), FromPoint), ToPoint);
    Append(Writer.Edges.Stream, record, sizeof record);
}

bool MeshWriterFailed(const TMeshWriter& Writer) { return Failed(Writer); }

bool CompleteMeshWriter(TMeshWriter& Writer, double BaseZ, std::string& Error)
{
    // After a failure the finishing step is skipped, as it would replay records that may be
    // incomplete.
    if (!Failed(Writer)) {
        switch (Writer.Options.Format) {
        case TMeshFormat::Stl: FinishStl(Writer, BaseZ); break;
        case TMeshFormat::Obj: FinishObj(Writer, BaseZ); break;
        case TMeshFormat::Ply: FinishPly(Writer, BaseZ); break;
        }
        // Bytes still in the buffer are written now, so that an error in writing them is seen by
        // the check below and not after the file is accepted.
        FlushStream(Writer.Output);
    }
    if (Failed(Writer)) {
        // The text is taken before abandoning, which resets Output and with it the error the text
        // comes from.
        Error = FailureText(Writer);
        AbandonMeshWriter(Writer);
        return false;
    }
    CloseDescriptor(Writer);
    CloseSpool(Writer.Vertices);
    CloseSpool(Writer.Faces);
    CloseSpool(Writer.Edges);
    return true;
}

bool PlaceMeshWriter(TMeshWriter& Writer, std::string& Error) { return Writer.Target.Commit({}, Error); }

bool CloseMeshWriter(TMeshWriter& Writer, double BaseZ, std::string& Error)
{
    // A failed completion has already abandoned the target, so placing is not tried.
    return CompleteMeshWriter(Writer, BaseZ, Error) && PlaceMeshWriter(Writer, Error);
}

// Works at any stage, also on a writer never opened. The counts and Error stay as they are until
// OpenMeshWriter resets them.
void AbandonMeshWriter(TMeshWriter& Writer)
{
    CloseDescriptor(Writer);
    Writer.Output = TByteStream{};
    CloseSpool(Writer.Vertices);
    CloseSpool(Writer.Faces);
    CloseSpool(Writer.Edges);
    Writer.Target.Abandon();
}

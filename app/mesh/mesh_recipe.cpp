/*
 * Gets a recipe back out of a mesh file's opening comments. A bounded start of the file is read
 * into memory, its first bytes choose the comment prefix, and the lines behind the program's mark
 * line are collected until one lacks that prefix. Every failure gives an empty result and puts its
 * reason in Problem.
 */
#include "app/mesh/mesh_recipe.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/image_io/png_text.h"

namespace {

// The most bytes the opening lines may take: a recipe's largest size and room for the rest.
constexpr std::size_t MaxHeaderBytes = (std::size_t{1} << 20) + (std::size_t{1} << 16);

bool TakeLine(std::string_view& bytes, std::string_view& line)
{
    const std::size_t end = bytes.find('\n');
    // A last line without its newline is not taken, so a line cut off at the read limit never
    // enters the recipe in part.
    if (end == std::string_view::npos) return false;
    line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    return true;
}

// The lines behind Prefix that follow the program's own line, up to the first other line.
std::optional<std::string> CommentedRecipe(std::string_view bytes, std::string_view prefix, std::string& problem)
{
    std::string_view line;
    const std::string mark = std::string(prefix) + "Velmora surface mesh";
    while (TakeLine(bytes, line) && line != mark) {
        // PLY's format line stands before the comments and is passed over; any other line without
        // the prefix ends the search, and the test below then fails.
        if (line.substr(0, prefix.size()) != prefix && line.substr(0, 7) != "format ") break;
    }
    if (line != mark) {
        problem = "the file was not written by Velmora";
        return std::nullopt;
    }
    std::string recipe;
    while (TakeLine(bytes, line) && line.substr(0, prefix.size()) == prefix) {
        recipe += line.substr(prefix.size());
        recipe += '\n';
    }
    // An empty comment line still adds a newline, so this means that no comment line followed the
    // mark at all.
    if (recipe.empty()) {
        problem = "the file carries no recipe";
        return std::nullopt;
    }
    return recipe;
}

} // namespace

std::optional<std::string> MeshRecipeFromBytes(std::string_view Bytes, std::string& Problem)
{
    if (Bytes.substr(0, 4) == "ply\n") return CommentedRecipe(Bytes.substr(4), "comment ", Problem);
    if (Bytes.substr(0, 2) == "# ") return CommentedRecipe(Bytes, "# ", Problem);
    Problem = Bytes.substr(0, 7) == "Velmora" ? "an STL file carries no recipe" : "the file was not written by Velmora";
    return std::nullopt;
}

std::optional<std::string> ReadMeshRecipe(const std::string& Path, std::string& Problem)
{
    const int descriptor = OpenRegularFile(Path, Problem);
    if (descriptor < 0) return std::nullopt;
    std::string bytes(MaxHeaderBytes, '\0');
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so reading goes on until the buffer is full
    // or the file ends.
    while (got < bytes.size()) {
        const ssize_t read = ::read(descriptor, bytes.data() + got, bytes.size() - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            Problem = std::strerror(errno);
            close(descriptor);
            return std::nullopt;
        }
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    close(descriptor);
    bytes.resize(got);
    return MeshRecipeFromBytes(bytes, Problem);
}

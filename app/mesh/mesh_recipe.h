#pragma once
// The recipe an OBJ or PLY mesh carries in its opening comments, read back as the text it was written from.

#include <optional>
#include <string>
#include <string_view>

// The recipe's lines from the file's bytes (only its start is needed), each followed by "\n". Empty, with
// Problem naming what is wrong, for an STL file, a file this program did not write, or one without a recipe.
std::optional<std::string> MeshRecipeFromBytes(std::string_view Bytes, std::string& Problem);

// The same from the file at Path, of which only the start is read: only a regular file, opened without waiting
// (a named pipe) or reading a device a link leads to; Problem is then "not a regular file".
std::optional<std::string> ReadMeshRecipe(const std::string& Path, std::string& Problem);

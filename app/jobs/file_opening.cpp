#include "app/jobs/file_opening.h"

#include <cctype>
#include <exception>

#include "app/panel/data_source.h"
#include "app/panel/picture_recipe.h"

namespace {

// The windows have no z scale but the mesh's own: a height map's z is value / maximum there.
constexpr double WindowsHeightMapScale = 1.0;

bool NamesAPngPicture(const std::string& path)
{
    if (path.size() < 4) return false;
    std::string suffix = path.substr(path.size() - 4);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == ".png";
}

// The data of the source into Opened, or the reason there is none into Problem.
void ReadData(TDataSource source, TOpenedFile& opened, std::string& problem)
{
    std::shared_ptr<TDataGrid> grid;
    if (const std::optional<std::string> error = LoadDataSource(source, WindowsHeightMapScale, grid)) {
        problem = *error;
        return;
    }
    opened.Data = std::move(grid);
    opened.DataFile = std::move(source);
}

TOpenedFile OpenAsData(const std::string& path)
{
    TOpenedFile opened;
    opened.AsData = true;
    TDataSource source;
    source.Path = path;
    ReadData(std::move(source), opened, opened.Problem);
    return opened;
}

// The recipe, and the data it names when it is a drawing's from data.
TOpenedFile OpenAsRecipe(const std::string& path)
{
    TOpenedFile opened;
    opened.Recipe = ReadPictureRecipe(path, opened.Problem);
    if (opened.Recipe && !opened.Recipe->DataFile.Path.empty())
        ReadData(opened.Recipe->DataFile, opened, opened.DataProblem);
    return opened;
}

TOpenedFile OpenDropped(const std::string& path)
{
    TOpenedFile recipe = OpenAsRecipe(path);
    if (recipe.Recipe) return recipe;
    TOpenedFile data = OpenAsData(path);
    if (data.Data || !NamesAPngPicture(path)) return data;
    return recipe;
}

} // namespace

TOpenedFile OpenFileAs(const std::string& Path, TFileRole Role)
{
    try {
        switch (Role) {
        case TFileRole::Recipe: return OpenAsRecipe(Path);
        case TFileRole::Data: return OpenAsData(Path);
        case TFileRole::Dropped: return OpenDropped(Path);
        }
    } catch (const std::exception& error) {
        TOpenedFile failed;
        failed.AsData = Role == TFileRole::Data;
        failed.Recipe.reset();
        failed.Problem = error.what();
        return failed;
    }
    return {};
}

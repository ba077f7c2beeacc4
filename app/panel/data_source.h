#pragma once
// The data file a drawing takes its heights from, read as the command line and the windows both read it: the
// bytes a recipe carries, or the file itself, hashed and packed as it is read so that a recipe can name it.

#include <memory>
#include <optional>
#include <string>

#include "app/data/data_grid.h"
#include "app/panel/option_table.h"

// Reads Source's data into Grid, named for the title by the file's name: its packed bytes when it has them (from a
// recipe), checked against its hash; else the file at its path, whose hash must then be the recipe's when Source
// has one, and which leaves Source with its hash and, when they fit, its packed bytes. A height map's z is times
// HeightMapScale. The message to show when there is no grid, Source then as it was.
std::optional<std::string> LoadDataSource(TDataSource& Source, double HeightMapScale, std::shared_ptr<TDataGrid>& Grid);

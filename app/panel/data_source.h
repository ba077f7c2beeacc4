#pragma once
// The data file a drawing takes its heights from, read as the command line and the windows both read it: the
// bytes a recipe carries, or the file itself, hashed and packed as it is read so that a recipe can name it.

#include <memory>
#include <optional>
#include <string>

#include "app/data/data_grid.h"
#include "app/data/file_pack.h"
#include "app/panel/option_table.h"

// Reads Source's data into Grid, named for the title by the file's name: its packed bytes when it has them (from a
// recipe), checked against its hash; else the file at its path, whose hash must then be the recipe's when Source
// has one, and which leaves Source with its hash and, when they fit, its packed bytes. A height map's z is times
// HeightMapScale. The message to show when there is no grid, Source then as it was.
//
// A file's bytes are packed on a thread of their own while its numbers are read. With PackLater, the call returns
// without waiting for that: Source's packed bytes are then empty and PackLater holds the packing, whose bytes
// FinishFilePack(**PackLater, Source.Sha256) gives; PackLater stays null where the bytes were packed as they were
// read, Source then holding them already.
std::optional<std::string> LoadDataSource(TDataSource& Source, double HeightMapScale, std::shared_ptr<TDataGrid>& Grid,
                                          std::unique_ptr<TFilePack>* PackLater = nullptr);

#pragma once
// A data file read as a grid of heights, its kind told by its bytes: a PNG is a height map, anything else text
// (text_grid.h). "-" is standard input; any other name must be a regular file, so that nothing waits on a pipe or
// a device.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "app/data/data_grid.h"

struct TDataReadOptions {
    double HeightMapScale = 1.0; // a height map's z is value / maximum times this
    // Every byte read, in order, as it is read: for a hash or a copy of the file. It may be called on a helper
    // thread while the lines of those bytes are being read as numbers, never on two threads at once.
    std::function<void(std::span<const uint8_t>)> Bytes;
};

// The name a file goes by in messages.
std::string DataFileName(const std::string& Path);

// Reads Path. Empty when Grid holds its data, else the message to show, which names the file and, for text, the
// line and column.
std::optional<std::string> ReadDataFile(const std::string& Path, const TDataReadOptions& Options, TDataGrid& Grid);

// The same for a file's bytes already in memory.
std::optional<TDataProblem> ReadDataBytes(std::span<const uint8_t> Bytes, double HeightMapScale, TDataGrid& Grid);

#pragma once
// The data a request draws from (--data) and the heights it writes out (--data-out).

#include <optional>
#include <string>

#include "app/cli/render_request.h"
#include "app/draw/draw3d.h"

// Reads the file of --data, when given, into the request's drawing options; a height map's z times
// HeightMapScale. Data without its own x (or y) spans the panel's function limits when --bound-x1 or --bound-x2
// (--bound-y1 or --bound-y2) is given, else 0 ... N - 1. The message to show when the data cannot be drawn.
// With PackLater, the file's bytes may still be being packed for the recipe (Request.DataPack) when it returns.
std::optional<std::string> LoadRequestData(TRenderRequest& Request, double HeightMapScale, bool PackLater = false);

// The data's packed bytes, once packed, into the recipe's data file (and the request's), when LoadRequestData left
// them being packed.
void FinishRequestDataPack(TRenderRequest& Request, TDataSource& RecipeData);

// What is wrong with --data-out among the other options.
std::optional<std::string> CheckDataOut(const TRenderRequest& Request);

// Writes the heights of the corners the request's drawing evaluates to the file of --data-out, when given, in
// place of the file there only once it is whole. Draw is the drawing state, which the sweep leaves as a drawing
// does. The message to show when the heights cannot be written or the sweep did not finish.
std::optional<std::string> WriteRequestDataOut(const TRenderRequest& Request, TDraw3D& Draw);

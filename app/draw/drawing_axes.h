#pragma once
// The axes over a drawing: the box of the region drawn, x and y over the grid's cells and z from the least to the
// greatest height, with its axes, numbers, names, a colour bar with a palette and the formula as the title. The
// part behind the surface is drawn before the first row, the rest after the last.

#include <memory>
#include <optional>

#include "app/draw/axes_values.h"
#include "app/draw/surface_sweep.h"
#include "app/overlay/overlay_layout.h"
#include "geometry/corner_placement.h"

struct TSweepRun;

// The box of the region the prepared run draws: x and y from the first cell's start to the last cell's end (the
// function limits when the cells are too many to list or never end), z over the run's heights (0 to 0 when it has
// none: no corner has a value). Evaluates nothing.
TBoxExtent DrawnBox(TSweepRun& Run);

// Where the corners of a drawing over Box stand: in the box of Drawing.Box's sides, or where they are without one.
TCornerPlacement BoxPlacementOf(const TBoxExtent& Box, const TDrawingOptions& Drawing);

// The heights of a prepared run that is not to draw (a plan or a fit): Drawing.HeightSpan, or measured over the
// corners its drawing would evaluate. Throws FloatFault where the measuring meets one.
void MeasureHeightsForAxes(TSweepRun& Run);

// The overlay planned for the prepared run's view and picture, from Kept when given, else from the run's own box
// with ticks chosen by the room.
TOverlayLayout PlanAxes(TSweepRun& Run, const std::optional<TAxesValues>& Kept);

// The box and the ticks a drawing of the panel draws, for frames that must keep them. Sets up the view and the
// steps of Draw as a drawing does; the picture's size is Draw's. Empty when the formula does not compile (Message
// holds the compiler's message). Throws FloatFault.
std::optional<TAxesValues> AxesValuesOf(TDraw3D& Draw, const TFunctionLimits& Limits, const TSweepParams& Params,
                                        const TDrawingOptions& Drawing, std::string& Message);

// What the overlay is planned from: the values, and the view, picture, palette and formula of Draw, set up for
// drawing with Params and Drawing.
TOverlayInput AxesInputOf(const TDraw3D& Draw, const TSweepParams& Params, const TDrawingOptions& Drawing,
                          const TAxesValues& Values);

// The overlay's colours on the drawing's background: the usual ones, light ones on a dark background.
TOverlayStyle OverlayStyleOn(const TDrawingOptions& Drawing);

// The calling thread's own text face, opened when it is first asked for and kept, glyphs and all, for the
// thread's later drawings. Throws std::runtime_error when the font cannot be opened.
TTextFace& ThreadTextFace();

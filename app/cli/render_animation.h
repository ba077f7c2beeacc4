#pragma once
// velmora --render OUT --frames N ...: an animation drawn frame by frame, several frames at once, into one file per
// frame or one animated WebP.

#include <cstdio>
#include <string_view>

#include "app/cli/render_request.h"

// Whether OUT names an animation: a file per frame by a %d or %0Nd, or a .webp.
bool NamesAnAnimation(std::string_view Out);

// Draws the request's frames (its options checked, a recipe taken) and writes them to its OUT. The exit status
// is a still's, for the first frame that fails, which standard error names ("velmora: frame 17: ..."); nothing is
// written then unless --keep-partial, which writes the frames before it.
int RunAnimation(TRenderRequest& Request, std::FILE* Out, std::FILE* Err);

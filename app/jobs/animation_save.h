#pragma once
// "Save animation…": the panel's values drawn as an animation (its frames on as many threads as the CPUs allow)
// and written as velmora --render OUT --frames N writes it: the same frames, the same file, in place only once
// every frame is.

#include <optional>
#include <string>

#include "app/jobs/background_save.h"
#include "app/panel/option_table.h"

// What is wrong with Path as the name of an animation's file or files; empty when it names one.
std::optional<std::string> AnimationPathProblem(const std::string& Path);

// The work that draws the animation of Values (its motion options among them) into Path, a .webp or a frame-file
// pattern (f%04d.png), its frames for the progress; empty, with Error, when Path names no animation or the motion
// options are wrong. A frame that fails is named in the outcome's Problem.
TSaveWork AnimationWork(TOptionValues Values, const std::string& Path, std::string& Error);

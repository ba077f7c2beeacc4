#pragma once
// "Save picture at size…": the panel's values at a size of the user's, drawn and written as velmora --render
// writes them: the same drawing, the same file, replaced only once the picture is whole.

#include <string>

#include "app/jobs/background_save.h"
#include "app/panel/option_table.h"

// Checks that Path (with a picture suffix) can be written, by creating its new file beside it, and gives the work
// that draws Values into it, its rows for the progress; empty, with Error, when the file cannot be written.
TSaveWork SizedPictureWork(TOptionValues Values, const std::string& Path, std::string& Error);

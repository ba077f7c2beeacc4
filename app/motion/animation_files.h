#pragma once
// Writing an animation: its frames drawn on several threads, each encoded on the thread that drew it, and written
// in order, either as one animated WebP or as one file per frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/image_io/animated_webp.h"
#include "app/image_io/atomic_file.h"
#include "app/motion/frame_names.h"
#include "app/motion/ordered_frames.h"
#include "raster/picture.h"

// Frame k drawn, or the text of why it could not be; may throw (a FloatFault, say). Called on several threads
// at once.
using TDrawFrame = std::function<TMadeFrame<TPicture>(int32_t Frame)>;

// Frame k's file bytes (drawn and encoded with its recipe), or the text of why it could not be made. Called on
// several threads at once.
using TMakeFrameBytes = std::function<TMadeFrame<std::vector<uint8_t>>(int32_t Frame)>;

// Called on the calling thread once frame k is in the file, in order: for a progress bar.
using TFrameDone = std::function<void(int32_t Frame)>;

// Called on the calling thread between the long steps of the writing (and last just before the files take their
// names), and on the frames' threads while a WebP frame is encoded: what it throws ends the run with every file as
// it was, and passes on.
using TWritingLook = std::function<void()>;

struct TWebPAnimationJob {
    int32_t First = 0, Last = 0; // the frames drawn, both included
    int32_t Jobs = 1;            // frames drawn at once
    TWebPEncoding Encoding;
    int32_t FrameMilliseconds = 40;
    std::string Recipe; // the animation's, carried in the file's recipe chunk
    bool KeepPartial = false; // a failing frame still writes the frames before it, when there are any
};

// Draws the job's frames with Draw and writes them as one animated WebP into File, which the caller opened on the
// target before drawing (and so knows it can be written). At most Jobs pictures exist at once, besides the
// encoder's own. Empty when the file is written; else the failure, and File abandoned, the target as it was
// (with KeepPartial, the animation of the frames before a failing one is written all the same). A failure of
// joining the frames or of writing the file has Frame -1 and the reason alone (the caller names the file). Every
// frame must have the first one's size.
std::optional<TFrameFailure> WriteWebPAnimation(TAtomicFile& File, const TWebPAnimationJob& Job, const TDrawFrame& Draw,
                                                const TFrameDone& Done = {}, const TWritingLook& Look = {});

// Writes frames First ... Last, each into the file Pattern names for it. Before the first frame is drawn every
// frame's name is checked (a frame whose file cannot be written fails with "cannot write 'NAME': reason" and
// nothing is drawn), and what runs of the program that died left beside these names is removed. When a frame is
// taken its bytes are written whole into a file without a name where the file system allows it (else under a
// hidden one), and once every frame is, the files take their names: a failing frame leaves every file as it was.
// With KeepPartial each frame replaces its file as a still's would once it is taken, so the frames before a
// failing one are written. Fewer than Jobs frames are made at once when the descriptors the process may open
// would not hold them.
std::optional<TFrameFailure> WriteFrameFiles(const TFrameNamePattern& Pattern, int32_t First, int32_t Last,
                                             int32_t Jobs, bool KeepPartial, const TMakeFrameBytes& Make,
                                             const TFrameDone& Done = {}, const TWritingLook& Look = {});

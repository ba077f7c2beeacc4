#pragma once
// A program started with standard input, output or error closed would hand those numbers to the next files it
// opens, and its messages would land in them (in a picture being written, say). So at the very start each of
// them that is closed is opened on /dev/null, as well-kept command-line tools do.

// False when one was closed and /dev/null could not be opened in its place.
bool OpenClosedStandardStreams();

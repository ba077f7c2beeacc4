// Holds the precompiled GoogleTest header that the test programs of the Qt-free layers reuse.
#include <gtest/gtest.h>

#pragma once
// GL is not tested in a cross build run through qemu-user: its GL tests hang
// there. The skip says so, so a run lists what it left out.
#include <gtest/gtest.h>

#ifdef KESTROVA_TESTS_EMULATED
#define KESTROVA_SKIP_GL_UNDER_EMULATION() \
    GTEST_SKIP() << "GL is not tested under emulation (qemu-user): run this test on the machine itself"
#else
#define KESTROVA_SKIP_GL_UNDER_EMULATION() static_cast<void>(0)
#endif

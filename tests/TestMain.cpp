#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs without a display or a sound card, under ctest or started by hand.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

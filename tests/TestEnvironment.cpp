// Every test process runs headless and finds the build's bundles, however ctest passes its environment.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("TESSALON_DATA_DIR", TESSALON_TEST_DATA_DIR, 0);
    }
} environment;
}  // namespace

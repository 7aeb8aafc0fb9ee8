// DummyDrivers: the SDL tests need neither a display nor a sound device, whoever starts the binary.
// The drivers are chosen before any test runs; a driver already named in the environment is kept,
// so a developer can still watch a test in a real window.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool dummyDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

} // namespace

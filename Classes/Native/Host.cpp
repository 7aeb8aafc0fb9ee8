// Host: the process-wide current host. Only the pointer lives here; the application (or a test)
// owns the host object and clears the pointer before the object goes.
#include "Classes/Native/Host.h"

namespace {

Host* currentHost = nullptr;

} // namespace

Host* Host::current() {
    return currentHost;
}

void Host::setCurrent(Host* host) {
    currentHost = host;
}

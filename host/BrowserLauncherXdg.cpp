// BrowserLauncher on the desktop: xdg-open started with posix_spawnp, no shell. The child is
// reaped by a detached thread, so the game neither waits for the browser nor leaves a zombie.
#include "engine/base/Log.h"
#include "host/BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

bool BrowserLauncher::launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failure != 0) {
        engine::log("BrowserLauncher: could not start xdg-open (error %d)", failure);
        return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

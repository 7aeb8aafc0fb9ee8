// Application: keeps the current instance in one process-wide pointer, set by the constructor and
// cleared by the destructor of that same instance.
#include "engine/platform/Application.h"

#include <utility>

namespace engine {

namespace {
Application* currentApplication = nullptr;
}

Application* Application::getInstance() {
    return currentApplication;
}

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application::SurfaceAttributes Application::getSurfaceAttributes() const {
    return {};
}

void Application::setViewFactory(ViewFactory factory) {
    viewFactory_ = std::move(factory);
}

bool Application::createView(const std::string& title) {
    if (hasView_) {
        return true;
    }
    if (!viewFactory_) {
        return false;
    }
    hasView_ = viewFactory_(title);
    return hasView_;
}

} // namespace engine

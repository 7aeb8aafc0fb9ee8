// Application: the program's application object. The executable (or a test) makes one instance of
// a subclass, calls start once the engine is ready, and forwards the moves to and from the
// background. The drawing view is made through a factory the executable installs, so headless
// runs and tests, which install none, simply have no view.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The bit depths the drawing surface is requested with.
    struct SurfaceAttributes {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 24;
        int stencilBits = 8;
    };
    // Opens a drawing view with the given title; false when none can be made.
    using ViewFactory = std::function<bool(const std::string& title)>;

    // The instance alive now, or nullptr. Constructing one makes it the current one.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual SurfaceAttributes getSurfaceAttributes() const;
    // Called once when the engine is ready; false stops the program.
    virtual bool onStart() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;

    void setViewFactory(ViewFactory factory);
    bool hasView() const { return hasView_; }
    // Makes the view through the factory unless one exists; false without a factory.
    bool createView(const std::string& title);
    // Tells the application a view exists already (the executable opened its window first).
    void setHasView(bool hasView) { hasView_ = hasView; }

private:
    ViewFactory viewFactory_;
    bool hasView_ = false;
};

} // namespace engine

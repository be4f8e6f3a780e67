// Application: the life-cycle hooks the platform layer calls.
//   applicationDidFinishLaunching   once, before the first frame
//   applicationDidEnterBackground   the app is hidden (pause the director...)
//   applicationWillEnterForeground  the app is shown again
// The game derives one Application; the back end finds it by getInstance().
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or nullptr.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine

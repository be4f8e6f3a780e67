/*
 * Keeps the process-wide pointer to the live Application, which the constructor sets and
 * getInstance() returns without creating anything.
 */
#include "engine/core/Application.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() {
    FISH_CHECK(g_application == nullptr);
    g_application = this;
}

Application::~Application() {
    // Leaves the pointer alone if it names another instance.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

}  // namespace engine

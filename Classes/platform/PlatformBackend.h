// The far side of the platform bridge: whatever answers the game's numbered
// commands (the phone's Java side on Android, DesktopPlatform elsewhere).
//
// Outgoing commands arrive here; answers go back through JniSink::javaCallback.
#pragma once

#include <string>

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    // A command without result ("callJavaCommand").
    virtual void command(int command, const std::string& argument) = 0;
    // A command with a text result ("callJavaCommandStr"); false when the
    // backend cannot answer it (the caller then has no text).
    virtual bool commandStr(int command, const std::string& argument, std::string& answer) = 0;
};

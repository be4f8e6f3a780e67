#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"

namespace engine {
namespace {

std::shared_ptr<AudioEngine>& installed() {
    static std::shared_ptr<AudioEngine> backend;
    return backend;
}

AudioEngine& silentDefault() {
    static SilentAudioEngine silent;
    return silent;
}

}  // namespace

AudioEngine& audio() {
    const std::shared_ptr<AudioEngine>& backend = installed();
    if (backend) return *backend;
    return silentDefault();
}

void setAudioEngine(std::shared_ptr<AudioEngine> backend) {
    installed() = std::move(backend);
}

}  // namespace engine

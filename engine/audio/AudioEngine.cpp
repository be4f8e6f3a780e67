/*
 * Holds the one installed backend that audio() hands out, and falls back to a shared silent one
 * while none is set.
 */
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

std::shared_ptr<AudioEngine> setAudioEngine(std::shared_ptr<AudioEngine> backend) {
    // Moving out empties the slot, so the old backend lives on in the returned pointer during the
    // swap.
    std::shared_ptr<AudioEngine> previous = std::move(installed());
    installed() = std::move(backend);
    return previous;
}

}  // namespace engine

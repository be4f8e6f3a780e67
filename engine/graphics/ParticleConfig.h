// The configuration of a particle system, as read from a particle
// description (".plist" with the Particle Designer keys; docs/formats.md).
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"

namespace engine {

class PlistValue;
class Texture2D;

struct ParticleConfig {
    static constexpr float kDurationInfinity = -1.f;
    static constexpr float kStartSizeEqualToEndSize = -1.f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.f;

    enum class Mode { Gravity, Radius };

    std::size_t maxParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0.f;  // particles per second
    Mode mode = Mode::Gravity;
    int positionType = 0;  // 0 free, 1 relative, 2 grouped

    float angle = 0.f, angleVar = 0.f;  // degrees, counter-clockwise from +x
    float life = 0.f, lifeVar = 0.f;
    float startSize = 0.f, startSizeVar = 0.f;
    float finishSize = 0.f, finishSizeVar = 0.f;
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F finishColor, finishColorVar{0, 0, 0, 0};
    Vec2 sourcePosition;
    Vec2 posVar;

    // gravity mode
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    bool rotationIsDir = false;

    // radius mode
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = 0.f, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;

    BlendMode blend = BlendMode::Alpha;
    std::string textureFileName;
    std::string textureImageData;  // base64 as written (gzip-compressed or plain)
};

// Reads a description's dictionary. Bad values are logged with file and line.
bool parseParticleConfig(const PlistValue& dict, const std::string& plistForLog,
                         ParticleConfig& out);
// The system's texture: the named file when it loads (looked up next to the
// description first), else the embedded picture, else nullptr (logged).
Texture2D* loadParticleTexture(const ParticleConfig& config, const std::string& plistForLog);

}  // namespace engine

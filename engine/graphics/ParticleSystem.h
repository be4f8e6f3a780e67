// ParticleSystem: a node that emits and simulates particles, configured from
// a particle description (".plist", the Particle Designer keys listed in
// docs/formats.md) with an embedded or a named texture.
//
// Simulation, once per frame (update(dt), scheduled while the node is on the
// running scene; tests may call it by hand):
//   1. every live particle ages by dt and moves (gravity mode: velocity plus
//      gravity, radial and tangential acceleration; radius mode: an angle and
//      a radius that change at fixed rates); size, colour and spin follow
//      linearly from start to finish over its life; spent particles go;
//   2. while active, emissionRate × dt particles are owed (the fraction
//      carries over) and emitted up to the total; a particle is born at its
//      start state and first moves in the next frame;
//   3. while active, elapsed time grows; once it reaches a duration that is
//      not −1 (endless), the system stops emitting;
//   4. a stopped system with no particle left and auto-remove on leaves its
//      parent.
// A steady system therefore holds emissionRate × life particles.
//
// Position types: Free particles stay where they were born in the world,
// Relative ones follow the node's parent, Grouped ones move with the node.
// The node's content size is zero, so its position is the emitter's point
// whatever the anchor (the tide line is the emitter's x + 50).
//
// Random variances draw from the 48-bit generator with this system's own
// state (erand48), never from the shared lrand48 sequence the rules use.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/ParticleConfig.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };

    struct Particle {
        Vec2 pos;       // relative to the point it was born at (see startPos)
        Vec2 startPos;  // world point (Free), parent point (Relative), zero (Grouped)
        Color4F color;
        Color4F deltaColor;
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        // radius mode: pos = centre + the point at (angle, radius)
        Vec2 centre;
        float angle = 0.f;
        float degreesPerSecond = 0.f;
        float radius = 0.f;
        float deltaRadius = 0.f;
    };

    // What a renderer draws for one particle, in the node's own space.
    struct DrawState {
        Vec2 position;
        float size;
        Color4F color;
        float rotation;  // degrees, clockwise
    };

    // Loads a description (nullptr, logged, when it cannot be read).
    static ParticleSystem* create(const std::string& plist);
    // A system from a configuration (tests, code-built effects).
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithConfig(const ParticleConfig& config);

    // --- emission ---------------------------------------------------------
    // Stops emitting; live particles play out.
    void stopSystem();
    // Starts over: no particles, elapsed 0, emitting.
    void resetSystem();
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_count; }
    bool isFull() const { return m_count >= m_config.maxParticles; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    // --- settings (copied from the description, changeable) ----------------
    const ParticleConfig& getConfig() const { return m_config; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    float getElapsed() const { return m_elapsed; }
    void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
    float getEmissionRate() const { return m_config.emissionRate; }
    void setStartSize(float size) { m_config.startSize = size; }
    float getStartSize() const { return m_config.startSize; }
    // ParticleConfig::kStartSizeEqualToEndSize keeps every particle at its start size.
    void setEndSize(float size) { m_config.finishSize = size; }
    float getEndSize() const { return m_config.finishSize; }
    void setTotalParticles(std::size_t total);
    std::size_t getTotalParticles() const { return m_config.maxParticles; }
    // Seeds this system's random state (tests).
    void setRandomSeed(unsigned int seed);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }

    // --- frame ------------------------------------------------------------
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // --- drawing ----------------------------------------------------------
    const std::vector<Particle>& particles() const {
        return m_particles;
    }  // first getParticleCount()
    // Fills out with one entry per live particle (out is reused, no churn).
    void getDrawState(std::vector<DrawState>& out) const;
    bool hasColorAndOpacity() const override { return true; }
    void draw(Renderer& renderer, const DrawContext& ctx) override;

protected:
    ParticleSystem() = default;

private:
    void reserveDrawBuffers();
    void emitParticle();
    void advance(Particle& p, float dt) const;
    float random11();  // uniform in [-1, 1]

    ParticleConfig m_config;
    RefPtr<Texture2D> m_texture;
    PositionType m_positionType = PositionType::Free;
    std::vector<Particle> m_particles;
    std::size_t m_count = 0;
    bool m_active = true;
    bool m_autoRemove = false;
    float m_elapsed = 0.f;
    double m_owed = 0.0;  // particles owed by the emission rate, fraction carried
    unsigned short m_rand[3] = {0x330E, 0, 0};

    mutable std::vector<DrawState> m_drawStates;  // draw buffers kept between frames
    std::vector<Vertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
};

}  // namespace engine

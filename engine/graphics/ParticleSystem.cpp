/*
 * Builds particle systems from descriptions or configurations, steps their particles frame by
 * frame and draws them as one batch of textured quads. The live particles fill the first m_count
 * slots of m_particles, whose size is kept equal to m_config.maxParticles; emission appends at
 * that mark and death moves the last live particle into the gap, so their order is not stable.
 * update() ages and moves them through advance(), then emits through emitParticle(), which fixes
 * start values and rates of change at birth. draw() takes positions in the node's space from
 * getDrawState() and turns them into vertices and indices.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <unordered_map>

#include "engine/graphics/Plist.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// A particle whose remaining life is this small counts as spent, so that
// hand-stepped lives such as 5 × 0.1 s end exactly on the fifth step.
constexpr float kLifeEpsilon = 1e-5f;

// Each new system gets its own random state; successive systems differ.
unsigned int nextSystemSeed() {
    static unsigned int counter = 0;
    // The first system gets 0x5EED0000 and the second 0x5EED0001, so creating the same systems in
    // the same order repeats the same seeds.
    return 0x5EED0000u + counter++;
}

float clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    // An effect shown again (a kill's coins, a level's stars) is parsed
    // once: the settings are kept by the file's text.
    static std::unordered_map<std::string, ParticleConfig> parsed;
    thread_local std::string text;
    if (!FileUtils::getInstance().readFile(plist, text)) {
        logLine(LogLevel::Error, "%s:0: file not found", plist.c_str());
        return nullptr;
    }
    // The key is the whole text, so the file is still read on each call, but an edited file is
    // parsed afresh. A failed parse is not kept and is tried again next time.
    auto known = parsed.find(text);
    if (known == parsed.end()) {
        PlistValue root;
        if (!parsePlist(text, plist, root)) return nullptr;
        ParticleConfig config;
        if (!parseParticleConfig(root, plist, config)) return nullptr;
        known = parsed.emplace(text, std::move(config)).first;
    }
    const ParticleConfig& config = known->second;
    // The new system copies the configuration, so its setters leave the kept one as it was.
    ParticleSystem* ps = createWithConfig(config);
    if (ps != nullptr) ps->setTexture(loadParticleTexture(config, plist));
    return ps;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* ps = new (std::nothrow) ParticleSystem();
    if (ps != nullptr && ps->initWithConfig(config)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    m_config = config;
    // The cast relies on PositionType listing its values in the order of the description's
    // numbers: 0 free, 1 relative, 2 grouped.
    m_positionType = static_cast<PositionType>(config.positionType);
    m_particles.assign(config.maxParticles, Particle{});
    reserveDrawBuffers();
    m_count = 0;
    m_active = true;
    m_elapsed = 0.f;
    m_owed = 0.0;
    setRandomSeed(nextSystemSeed());
    setPosition(config.sourcePosition);
    setContentSize(Size::ZERO);
    return true;
}

// Room for every particle the system may hold, so that drawing a growing
// cloud fills the buffers without growing them.
void ParticleSystem::reserveDrawBuffers() {
    // Indices are 16 bits wide and a quad takes four vertices, so one batch holds at most 65535 /
    // 4 = 16383 particles. draw() stops at the same limit.
    const std::size_t n = std::min<std::size_t>(m_particles.size(), 0xFFFF / 4);
    m_drawStates.reserve(n);
    m_vertices.reserve(n * 4);
    m_indices.reserve(n * 6);
}

// Fills the three 16-bit words of erand48's state, lowest first, in the layout srand48 uses: a
// fixed low word with the seed in the upper 32 bits.
void ParticleSystem::setRandomSeed(unsigned int seed) {
    m_rand[0] = 0x330E;
    m_rand[1] = static_cast<unsigned short>(seed & 0xFFFF);
    m_rand[2] = static_cast<unsigned short>(seed >> 16);
}

float ParticleSystem::random11() {
    // erand48 gives a value from 0 up to 1 and advances m_rand; 0.75 becomes 0.5 here. Adding or
    // dropping a call in emitParticle() therefore changes the later values drawn from the same
    // seed.
    return static_cast<float>(erand48(m_rand) * 2.0 - 1.0);
}

void ParticleSystem::setTotalParticles(std::size_t total) {
    m_config.maxParticles = total;
    m_particles.resize(total);
    reserveDrawBuffers();
    // When the total shrinks, live particles beyond it are gone with their slots, so the count
    // must follow or update() would index past the end.
    m_count = std::min(m_count, total);
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_owed = 0.0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.f;
    m_owed = 0.0;
    // The old particles stay in their slots but no longer count as live; emitParticle() overwrites
    // them.
    m_count = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Needs a free slot: the caller must have checked that m_count is below maxParticles.
void ParticleSystem::emitParticle() {
    const ParticleConfig& c = m_config;
    Particle& p = m_particles[m_count++];
    // The slot may hold a spent particle. Clearing it matters for fields set only in some cases,
    // such as deltaSize and deltaRadius, which must stay 0 when the end equals the start.
    p = Particle{};
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * random11());
    const float ttl = p.timeToLive;
    // The constant rate that leads from one value to the other over the particle's life: size 10
    // to 30 in 2 s gives 10 per second. A life of zero gives rate 0 instead of a division by zero.
    const auto perSecond = [ttl](float from, float to) {
        return ttl > 0.f ? (to - from) / ttl : 0.f;
    };

    p.pos = Vec2(c.posVar.x * random11(), c.posVar.y * random11());
    // Remembers where the emitter was at birth, in the space the position type calls for, so that
    // getDrawState() can undo the node's later movement.
    switch (m_positionType) {
        case PositionType::Free:
            p.startPos = convertToWorldSpace(Vec2::ZERO);
            break;
        case PositionType::Relative:
            p.startPos = getPosition();
            break;
        case PositionType::Grouped:
            p.startPos = Vec2::ZERO;
            break;
    }

    const Color4F start(clamp01(c.startColor.r + c.startColorVar.r * random11()),
                        clamp01(c.startColor.g + c.startColorVar.g * random11()),
                        clamp01(c.startColor.b + c.startColorVar.b * random11()),
                        clamp01(c.startColor.a + c.startColorVar.a * random11()));
    const Color4F end(clamp01(c.finishColor.r + c.finishColorVar.r * random11()),
                      clamp01(c.finishColor.g + c.finishColorVar.g * random11()),
                      clamp01(c.finishColor.b + c.finishColorVar.b * random11()),
                      clamp01(c.finishColor.a + c.finishColorVar.a * random11()));
    p.color = start;
    p.deltaColor = Color4F(perSecond(start.r, end.r), perSecond(start.g, end.g),
                           perSecond(start.b, end.b), perSecond(start.a, end.a));

    p.size = std::max(0.f, c.startSize + c.startSizeVar * random11());
    if (c.finishSize != ParticleConfig::kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.f, c.finishSize + c.finishSizeVar * random11());
        p.deltaSize = perSecond(p.size, endSize);
    }
    p.rotation = c.startSpin + c.startSpinVar * random11();
    p.deltaRotation = perSecond(p.rotation, c.endSpin + c.endSpinVar * random11());

    const float a = degreesToRadians(c.angle + c.angleVar * random11());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVar * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
        // Directions run counter-clockwise and rotations clockwise, hence the minus: a particle
        // flying straight up gets -90. The heading is taken at birth only; advance() does not turn
        // the particle to follow its path.
        if (c.rotationIsDir) p.rotation = -radiansToDegrees(p.dir.angle());
    } else {
        p.radius = c.startRadius + c.startRadiusVar * random11();
        if (c.endRadius != ParticleConfig::kStartRadiusEqualToEndRadius) {
            p.deltaRadius = perSecond(p.radius, c.endRadius + c.endRadiusVar * random11());
        }
        p.angle = a;
        // Despite the field's name the value is in radians per second, as advance() adds it to an
        // angle in radians: 180 is stored as about 3.14.
        p.degreesPerSecond =
            degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * random11());
        // The random birth offset becomes the centre of the orbit. The point lies opposite the
        // angle, so angle 0 and radius 100 put it 100 to the left; advance() must use the same
        // formula or particles would jump on their first move.
        p.centre = p.pos;
        p.pos = p.centre + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (m_config.mode == ParticleConfig::Mode::Gravity) {
        // The radial direction points away from the birth point. Exactly on that point there is
        // none, so both the radial and the tangential pull are zero.
        const Vec2 radial = p.pos.lengthSquared() > 0.f ? p.pos.normalized() : Vec2::ZERO;
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        // Velocity changes before position, so a new velocity already counts in this step: from
        // rest, gravity -100 and dt 0.1 give speed -10 and a move of -1.
        p.dir += (radial * p.radialAccel + tangential + m_config.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.centre + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color =
        Color4F(clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// One frame: age and move the live particles (dropping the spent ones by
// swapping the last live one into their slot), emit what the rate owes,
// advance the emitter's clock, and leave the parent once finished.
void ParticleSystem::update(float dt) {
    for (std::size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > kLifeEpsilon) {
            advance(p, dt);
            ++i;
        } else {
            // The index stays put because the particle moved in has not been aged yet this frame.
            p = m_particles[--m_count];
        }
    }
    if (m_active) {
        // While the system is full nothing is owed, so slots that free up later are not filled by
        // a saved-up burst.
        if (m_config.emissionRate > 0.f && m_count < m_config.maxParticles) {
            m_owed += static_cast<double>(m_config.emissionRate) * dt;
            // At rate 10 and dt 0.25, 2.5 are owed: two are emitted and 0.5 carries over, so the
            // next frame emits three. The small addition lets a sum such as 0.9999999 count as
            // one; the tiny negative rest is then set to zero.
            const auto due = static_cast<std::size_t>(m_owed + 1e-6);
            m_owed -= static_cast<double>(due);
            if (m_owed < 0.0) m_owed = 0.0;
            for (std::size_t k = 0; k < due && m_count < m_config.maxParticles; ++k) emitParticle();
        }
        // The clock moves after emission, so the frame that reaches the duration still emits its
        // share.
        m_elapsed += dt;
        if (m_config.duration != ParticleConfig::kDurationInfinity &&
            m_elapsed + 1e-6f >= m_config.duration) {
            stopSystem();
        }
    }
    if (!m_active && m_count == 0 && m_autoRemove && getParent() != nullptr) {
        // Stay alive until the frame ends: the scheduler is still calling us.
        retain();
        unscheduleUpdate();
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::getDrawState(std::vector<DrawState>& out) const {
    out.clear();
    // Free particles are kept in world space and Relative ones in the
    // parent's; both are brought back into this node's space to be drawn.
    const Vec2 here =
        m_positionType == PositionType::Free ? convertToWorldSpace(Vec2::ZERO) : getPosition();
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        Vec2 pos = p.pos;
        // A Free particle born with the emitter at x = 100 is shifted by -30 once the emitter
        // stands at 130, so it appears to stay where it was.
        if (m_positionType != PositionType::Grouped) pos += p.startPos - here;
        out.push_back(DrawState{pos, p.size, p.color, p.rotation});
    }
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& ctx) {
    if (m_count == 0) return;
    getDrawState(m_drawStates);
    const float texW = m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 1.f;
    const float texH = m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 1.f;
    // The particle's size is its width and the height follows the picture's shape: size 20 with a
    // 64 × 32 texture draws 20 × 10. Without a texture the quad is square.
    const float aspect = texW > 0.f ? texH / texW : 1.f;
    m_vertices.clear();
    m_indices.clear();
    for (const DrawState& s : m_drawStates) {
        if (m_vertices.size() + 4 > 0xFFFF) break;
        const float hw = s.size * 0.5f;
        const float hh = hw * aspect;
        const float r = -degreesToRadians(s.rotation);
        // The particle's colour runs from 0 to 1 and scales the node's displayed colour, with
        // fractions cut off: 0.5 of 255 gives 127.
        const Color4B colour(static_cast<std::uint8_t>(s.color.r * ctx.displayedColor.r),
                             static_cast<std::uint8_t>(s.color.g * ctx.displayedColor.g),
                             static_cast<std::uint8_t>(s.color.b * ctx.displayedColor.b),
                             static_cast<std::uint8_t>(s.color.a * ctx.displayedOpacity));
        const Vec2 corners[4] = {Vec2(-hw, -hh), Vec2(hw, -hh), Vec2(-hw, hh), Vec2(hw, hh)};
        // In the order of the corners above; the lower corners take v = 1 because v grows
        // downwards in the picture.
        const float uv[4][2] = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
        const auto base = static_cast<std::uint16_t>(m_vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.pos = ctx.transform.apply(s.position + corners[k].rotated(r));
            v.color = colour;
            v.u = uv[k][0];
            v.v = uv[k][1];
            m_vertices.push_back(v);
        }
        // Two triangles that share the edge between corners 1 and 2 and wind the same way.
        for (std::uint16_t k : {0, 1, 2, 2, 1, 3})
            m_indices.push_back(static_cast<std::uint16_t>(base + k));
    }
    renderer.drawTriangles(m_texture.get(), m_vertices.data(), m_vertices.size(), m_indices.data(),
                           m_indices.size(), m_config.blend);
}

}  // namespace engine

/*
 * Draws the part of a held sprite's picture that a percentage selects. No geometry is cached: each
 * draw fetches the sprite's quad, lets visibleOutline turn percentage, midpoint and type into a
 * polygon, maps its points onto the quad with mapOnQuad and sends the result to the renderer as
 * triangles. The polygon is in picture fractions with (0, 0) at the bottom left, so the same
 * geometry serves a sprite of any size.
 */
#include "engine/core/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

Vec2 clamp01(const Vec2& v) {
    return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)};
}

// Clockwise angle from straight up of the direction d, in [0, 2π).
float clockwiseFromUp(const Vec2& d) {
    // With x as the first argument the angle is measured from up: d (1, 0) gives π/2, and (-1, 0)
    // gives -π/2, which the next step lifts to 3π/2.
    float a = std::atan2(d.x, d.y);
    if (a < 0.f) a += 2.f * kPi;
    return a;
}

// Where the ray from m at clockwise angle a (from up) leaves the unit square.
Vec2 exitPoint(const Vec2& m, float a) {
    const Vec2 dir{std::sin(a), std::cos(a)};
    // t shrinks to the nearest side the ray heads for; near-zero components are skipped to avoid
    // dividing by them. From (0.5, 0.5) at π/2 only the right side counts: t = 0.5, so the exit is
    // (1, 0.5).
    float t = 1e9f;
    if (dir.x > 1e-6f) t = std::min(t, (1.f - m.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -m.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1.f - m.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -m.y / dir.y);
    return clamp01(m + dir * t);
}

Vertex mapOnQuad(const TexturedQuad& q, const Vec2& f, const DrawContext& ctx) {
    auto lerpV = [](const Vertex& a, const Vertex& b, float t) {
        Vertex v;
        v.pos = a.pos.lerp(b.pos, t);
        v.u = a.u + (b.u - a.u) * t;
        v.v = a.v + (b.v - a.v) * t;
        return v;
    };
    const Vertex bottom = lerpV(q.bl, q.br, f.x);
    const Vertex top = lerpV(q.tl, q.tr, f.x);
    Vertex v = lerpV(bottom, top, f.y);
    v.pos = ctx.transform.apply(v.pos);
    // The quad's own vertex colours are dropped in favour of the timer's cascaded colour and
    // opacity.
    v.color = Color4B{ctx.displayedColor, ctx.displayedOpacity};
    return v;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Node* sprite) {
    return createWithInit<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Node* sprite) {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = clamp01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = clamp01(rate);
}

void ProgressTimer::setSprite(Node* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (m_sprite) m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite) m_sprite->setOpacity(opacity);
}

int ProgressTimer::visibleOutline(std::array<Vec2, 8>& out) const {
    const float p = m_percentage / 100.f;
    if (p <= 0.f) return 0;
    if (m_type == ProgressTimerType::Bar) {
        // Each axis shows 1 − rate × (1 − p) of the picture, spread around
        // the midpoint in proportion to the room on either side.
        const float sx = 1.f - m_barChangeRate.x * (1.f - p);
        const float sy = 1.f - m_barChangeRate.y * (1.f - p);
        // Rate (1, 0), midpoint (0, 0.5) and 25 % give sx = 0.25 and sy = 1, so minX = minY = 0:
        // the left quarter at full height.
        const float minX = m_midpoint.x * (1.f - sx);
        const float minY = m_midpoint.y * (1.f - sy);
        out[0] = {minX, minY};
        out[1] = {minX + sx, minY};
        out[2] = {minX + sx, minY + sy};
        out[3] = {minX, minY + sy};
        return 4;
    }
    // Radial: a fan from the midpoint, starting straight up and sweeping
    // p × 360° past the square's corners. Reverse mirrors the picture in x.
    Vec2 m = m_midpoint;
    if (m_reverse) m.x = 1.f - m.x;
    const float sweep = p * 2.f * kPi;
    int n = 0;
    out[n++] = m;
    out[n++] = Vec2{m.x, 1.f};
    const Vec2 corners[4] = {{1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}};
    for (const Vec2& c : corners) {
        const Vec2 d = c - m;
        // A midpoint lying on this corner has no direction towards it.
        if (d.lengthSquared() < 1e-12f) continue;
        // From a centred midpoint the corners lie at 45°, 135°, 225° and 315°, so 50 % (180°)
        // takes the first two.
        if (clockwiseFromUp(d) < sweep) out[n++] = c;
    }
    // A full turn ends exactly on the starting point rather than on a rounded sine. At most 7
    // points are written, within the 8 of out.
    out[n++] = p >= 1.f ? Vec2{m.x, 1.f} : exitPoint(m, sweep);
    if (m_reverse)
        for (int i = 0; i < n; ++i) out[i].x = 1.f - out[i].x;
    return n;
}

void ProgressTimer::draw(Renderer& renderer, const DrawContext& ctx) {
    if (!m_sprite) return;
    TexturedQuad quad;
    if (!m_sprite->getTexturedQuad(quad)) return;
    std::array<Vec2, 8> outline;
    const int n = visibleOutline(outline);
    if (n < 3) return;
    std::array<Vertex, 8> v;
    for (int i = 0; i < n; ++i) v[i] = mapOnQuad(quad, outline[i], ctx);
    std::array<std::uint16_t, 18> idx{};
    std::size_t ni = 0;
    if (m_type == ProgressTimerType::Bar) {
        const std::uint16_t quadIdx[6] = {0, 1, 3, 3, 1, 2};
        for (std::uint16_t i : quadIdx) idx[ni++] = i;
    } else {
        // Point 0 is the hub, so n points make n - 2 triangles; 7 points need 15 of the 18
        // indices.
        for (int i = 1; i + 1 < n; ++i) {
            idx[ni++] = 0;
            idx[ni++] = static_cast<std::uint16_t>(i);
            idx[ni++] = static_cast<std::uint16_t>(i + 1);
        }
    }
    renderer.drawTriangles(quad.texture, v.data(), static_cast<std::size_t>(n), idx.data(), ni,
                           quad.blend);
}

}  // namespace engine

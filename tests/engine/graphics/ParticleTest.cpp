/*
 * Checks the particle systems made from plist descriptions. Each test writes a description into
 * the resource directory, creates a system from it and drives it by hand with update(dt), so no
 * clock is involved and counts, sizes and positions can be worked out on paper. A particle is born
 * at its start state during an update and ages from the next one on, and most of the expected
 * numbers rest on that. Helpers also build a compressed, base64 coded picture for a texture
 * carried inside the description itself.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>

#include "GraphicsFixtures.h"
#include "engine/core/Ref.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/platform/Log.h"

namespace {

using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::RefPtr;
using engine::Vec2;

// Packs bytes as one gzip stream in a single deflate call. That works only because the output has
// room for the worst case from the start, so there is no loop to ask for more.
std::string gzipBytes(const std::vector<unsigned char>& in) {
    // Zeroed so that zlib takes its default allocators.
    z_stream zs{};
    // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer in place of
    // its own.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, in.size()) + 32, '\0');
    // The zlib field is not const in all builds, but deflate only reads the input.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer from its worst-case size to what was written; the spare zero bytes would
    // otherwise be encoded as part of the picture.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Gathers bytes in an accumulator and hands out six bits at a time from the top. For "M", 0x4D,
// the loop gives 19, 'T'; the two bits left over are moved up to 16, 'Q', and padding makes it
// "TQ==".
std::string base64(const std::string& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned int acc = 0;
    int bits = 0;
    for (unsigned char c : in) {
        // Old bits run off the top of the unsigned value without harm, as fewer than six unused
        // bits are left before each new byte and the mask drops the rest.
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) out.push_back(k[(acc >> (bits -= 6)) & 0x3F]);
    }
    if (bits > 0) out.push_back(k[(acc << (6 - bits)) & 0x3F]);
    while (out.size() % 4 != 0) out.push_back('=');
    return out;
}

// A description in the Particle Designer layout; extra keys go in `more`.
std::string description(const std::string& more, const std::string& texture = "spark.png") {
    // `more` is put after the standard keys, so a test may repeat one of them, such as duration or
    // particleLifespan, and rely on the later value winning.
    return R"(<plist><dict>
<key>maxParticles</key><integer>100</integer>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>particleLifespan</key><real>0.5</real>
<key>startParticleSize</key><real>20</real>
<key>finishParticleSize</key><real>10</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0</real>
<key>sourcePositionx</key><real>568</real><key>sourcePositiony</key><real>640</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>)" +
           texture + "</string>\n" + more + "</dict></plist>";
}

class ParticleTest : public ::testing::Test, public fishtest::PictureTest {
protected:
    void SetUp() override {
        // The default texture of every description. A failed assertion here also keeps the test
        // body from running.
        ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("spark.png"), 8, 8, 0xFFFFFFFF));
    }
    // Each call writes over the same fx.plist, so systems loaded earlier in a test must not depend
    // on the file any more, and a call with other text relies on the change being noticed.
    RefPtr<ParticleSystem> load(const std::string& more) {
        dir.write("fx.plist", description(more));
        return ParticleSystem::create("fx.plist");
    }
    // Entry i is the number of live particles after i + 1 updates, so births and deaths within one
    // step show only as their sum.
    static std::vector<std::size_t> counts(ParticleSystem& ps, int steps, float dt) {
        std::vector<std::size_t> out;
        for (int i = 0; i < steps; ++i) {
            ps.update(dt);
            out.push_back(ps.getParticleCount());
        }
        return out;
    }
};

// An effect made again from the same file is parsed once; each system still
// owns its settings, and a file whose text changed is read afresh.
TEST_F(ParticleTest, EffectsMadeAgainShareTheParsedFileNotTheirSettings) {
    RefPtr<ParticleSystem> first = load("<key>emissionRate</key><real>10</real>");
    RefPtr<ParticleSystem> second = ParticleSystem::create("fx.plist");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->setTotalParticles(7);
    EXPECT_EQ(first->getConfig().maxParticles, 7u);
    EXPECT_EQ(second->getConfig().maxParticles, 100u);
    EXPECT_FLOAT_EQ(second->getConfig().emissionRate, 10.f);
    // The same pointer: the texture is shared even though the settings are separate.
    EXPECT_EQ(second->getTexture(), first->getTexture());
    RefPtr<ParticleSystem> third = load("<key>emissionRate</key><real>30</real>");
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->getConfig().emissionRate, 30.f);
}

// Reads the standard description back. The last check leaves out the rate, which then follows from
// the other two settings: 100 particles / 0.5 s of life = 200 per second.
TEST_F(ParticleTest, DescriptionKeysAreRead) {
    RefPtr<ParticleSystem> ps = load("<key>emissionRate</key><real>10</real>");
    ASSERT_NE(ps, nullptr);
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.maxParticles, 100u);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 10.f);
    // The pair 770 and 1 in the description has to come out as this one blend mode.
    EXPECT_EQ(c.blend, engine::BlendMode::Additive);
    EXPECT_EQ(ps->getPosition(), Vec2(568, 640));
    // The key is the name as written in the description, not the full path of the file.
    EXPECT_EQ(ps->getTexture()->getKey(), "spark.png");
    EXPECT_EQ(ps->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::Free);
    // Without a rate the budget is spent once per life.
    EXPECT_FLOAT_EQ(load("")->getEmissionRate(), 200.f);
}

TEST_F(ParticleTest, EmitterCountsOverHandSteppedTime) {
    RefPtr<ParticleSystem> ps = load("<key>emissionRate</key><real>10</real>");
    // One particle per 0.1 s, each living 0.5 s: the count settles at 5.
    EXPECT_EQ(counts(*ps, 8, 0.1f), (std::vector<std::size_t>{1, 2, 3, 4, 5, 5, 5, 5}));
    // A fraction of a particle is carried to the next frame.
    RefPtr<ParticleSystem> slow = load("<key>emissionRate</key><real>10</real>");
    // Each step adds 10 * 0.04 = 0.4 of a particle. The sums run 0.4, 0.8, 1.2, then 0.2 carried
    // on to 0.6, 1.0 and 0.4, so births fall on the third and fifth steps.
    EXPECT_EQ(counts(*slow, 6, 0.04f), (std::vector<std::size_t>{0, 0, 1, 1, 2, 2}));
    // The total caps the count.
    RefPtr<ParticleSystem> capped = load("<key>emissionRate</key><real>100</real>");
    capped->setTotalParticles(7);
    // The rate asks for 10 particles a step, so the total of 7 is reached in the first one.
    EXPECT_EQ(counts(*capped, 3, 0.1f), (std::vector<std::size_t>{7, 7, 7}));
    EXPECT_TRUE(capped->isFull());
}

TEST_F(ParticleTest, FiniteDurationStopsAndAutoRemoveLeavesTheParent) {
    RefPtr<ParticleSystem> ps = load(
        "<key>emissionRate</key><real>10</real>"
        "<key>duration</key><real>0.3</real>");
    RefPtr<engine::Node> parent = engine::Node::create();
    // The test's own RefPtr keeps the system alive when it leaves the parent during an update;
    // without it the checks on ps afterwards would touch a freed object.
    parent->addChild(ps.get());
    ps->setAutoRemoveOnFinish(true);
    EXPECT_EQ(counts(*ps, 3, 0.1f), (std::vector<std::size_t>{1, 2, 3}));
    // The duration of 0.3 s is used up after three steps, so emission has ended while three
    // particles are still alive. Being inactive is not yet being finished.
    EXPECT_FALSE(ps->isActive());
    // Each lives 0.5 s: they go on the 6th, 7th and 8th frames.
    EXPECT_EQ(counts(*ps, 5, 0.1f), (std::vector<std::size_t>{3, 3, 2, 1, 0}));
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Without auto-remove a finished system stays.
    RefPtr<ParticleSystem> stays = load("<key>duration</key><real>0.1</real>");
    parent->addChild(stays.get());
    // Ten steps make 1.0 s, well past the 0.1 s of emission plus 0.5 s of life, so the system has
    // finished for certain. The counts are not needed.
    counts(*stays, 10, 0.1f);
    EXPECT_EQ(stays->getParent(), parent.get());
}

TEST_F(ParticleTest, StartStoppedThenResetRestarts) {
    RefPtr<ParticleSystem> ps = load("<key>emissionRate</key><real>10</real>");
    ps->stopSystem();  // the rain layers are made stopped
    EXPECT_EQ(counts(*ps, 3, 0.1f), (std::vector<std::size_t>{0, 0, 0}));
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    // Starts at 1 again: the 0.3 s spent stopped must not be saved up, or three more particles
    // would appear at once.
    EXPECT_EQ(counts(*ps, 2, 0.1f), (std::vector<std::size_t>{1, 2}));
    ps->resetSystem();  // restarting drops what was on screen
    // Checked without an update in between, so the reset itself has to clear the particles.
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_FLOAT_EQ(ps->getElapsed(), 0.f);
}

TEST_F(ParticleTest, SizesAndColoursRunFromStartToFinish) {
    RefPtr<ParticleSystem> ps = load("<key>emissionRate</key><real>10</real>");
    ps->update(0.1f);  // born at its start state
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 20.f);
    ps->update(0.1f);
    ps->update(0.1f);  // oldest is 0.2 s into its 0.5 s life
    const auto& oldest = ps->particles()[0];
    // At 0.2 / 0.5 = 0.4 of its life the size is 20 + (10 - 20) * 0.4 = 16. Green and alpha run
    // from 1 to 0 and stand at 0.6.
    EXPECT_NEAR(oldest.size, 16.f, 1e-4);
    EXPECT_NEAR(oldest.color.g, 0.6f, 1e-5);
    EXPECT_NEAR(oldest.color.a, 0.6f, 1e-5);

    // Start size equal to end size: particles keep their start size.
    RefPtr<ParticleSystem> same = load("<key>emissionRate</key><real>10</real>");
    // A marker value, not a real size. It replaces the finish size of 10 from the description,
    // with which the oldest particle would have shrunk to 14 after the steps below.
    same->setEndSize(ParticleConfig::kStartSizeEqualToEndSize);
    for (int i = 0; i < 4; ++i) same->update(0.1f);
    for (std::size_t i = 0; i < same->getParticleCount(); ++i) {
        EXPECT_FLOAT_EQ(same->particles()[i].size, 20.f);
    }
}

TEST_F(ParticleTest, GravityAndRadiusMotion) {
    RefPtr<ParticleSystem> fall = load(
        "<key>emissionRate</key><real>10</real>"
        "<key>particleLifespan</key><real>10</real>"
        "<key>gravityx</key><real>0</real><key>gravityy</key><real>-100</real>");
    // The first update only gives birth to the particle; the three that follow move it. Its life
    // of 10 s keeps it in place at index 0.
    fall->update(0.1f);
    for (int i = 0; i < 3; ++i) fall->update(0.1f);
    // v_k = -100 * 0.1 * k, y = sum of v_k * 0.1 = -100 * 0.01 * (1 + 2 + 3).
    EXPECT_NEAR(fall->particles()[0].pos.y, -6.f, 1e-4);
    // The y value above also fixes the order inside a step: velocity is changed first, then the
    // position. The other way round the moves would be 0, -1 and -2, giving -3.
    EXPECT_NEAR(fall->particles()[0].pos.x, 0.f, 1e-6);

    RefPtr<ParticleSystem> ring = load(
        "<key>emissionRate</key><real>10</real>"
        "<key>particleLifespan</key><real>10</real>"
        "<key>emitterType</key><integer>1</integer>"
        "<key>maxRadius</key><real>50</real><key>minRadius</key><real>50</real>"
        "<key>rotatePerSecond</key><real>90</real>");
    for (int i = 0; i < 5; ++i) ring->update(0.1f);
    for (std::size_t i = 0; i < ring->getParticleCount(); ++i) {
        // Both radii are 50, so whatever the angle or age the distance stays 50. It is measured
        // from the emitter: the emitter's own place at (568, 640) is not part of pos.
        EXPECT_NEAR(ring->particles()[i].pos.length(), 50.f, 1e-3);
    }
}

TEST_F(ParticleTest, PositionTypesDecideWhetherParticlesFollowTheEmitter) {
    const std::string more =
        "<key>emissionRate</key><real>10</real><key>particleLifespan</key><real>10</real>";
    RefPtr<engine::Node> world = engine::Node::create();
    RefPtr<ParticleSystem> grouped = load(more);
    RefPtr<ParticleSystem> freeSys = load(more);
    grouped->setPositionType(ParticleSystem::PositionType::Grouped);
    world->addChild(grouped.get());
    world->addChild(freeSys.get());
    grouped->update(0.1f);
    freeSys->update(0.1f);
    // Both emitters move 100 to the left after the birth and no update follows, so any difference
    // in the draw state comes from the position type alone.
    grouped->setPosition(568 - 100, 640);
    freeSys->setPosition(568 - 100, 640);
    std::vector<ParticleSystem::DrawState> g, f;
    // Draw positions are relative to the emitter where it is now. The free particle was born at x
    // = 568 and the emitter is at 468, hence 100.
    grouped->getDrawState(g);
    freeSys->getDrawState(f);
    ASSERT_EQ(g.size(), 1u);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(g[0].position, Vec2(0, 0));    // moved with the emitter
    EXPECT_EQ(f[0].position, Vec2(100, 0));  // stayed where it was born
}

TEST_F(ParticleTest, EmbeddedTextureIsUsedWhenTheNamedFileIsMissing) {
    ASSERT_TRUE(fishtest::writeSolidPicture(dir.file("tmp_star.png"), 6, 4, 0xFFCC00FF));
    // The texture data is packed in this order, gzip first and base64 outside, so the loader has
    // to undo base64 before it unpacks.
    const std::string data = base64(gzipBytes(fishtest::readBytes(dir.file("tmp_star.png"))));
    dir.write(
        "embedded.plist",
        description("<key>textureImageData</key><string>" + data + "</string>", "gone_star.png"));
    RefPtr<ParticleSystem> ps = ParticleSystem::create("embedded.plist");
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    // The embedded picture is 6 wide and spark.png is 8, so the width shows which one was used.
    // The key is still the missing file's name.
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 6);
    EXPECT_EQ(ps->getTexture()->getKey(), "gone_star.png");

    engine::ScopedLogCapture log;
    dir.write("notex.plist",
              "<plist><dict><key>maxParticles</key><integer>3</integer>"
              "<key>textureFileName</key><string>none.png</string></dict></plist>");
    RefPtr<ParticleSystem> bare = ParticleSystem::create("notex.plist");
    // A missing texture is only logged and the system is still made. A missing description or a
    // particle count out of range gives no system at all, as the checks below show.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("notex.plist:0: particle texture none.png not found"));
    EXPECT_EQ(ParticleSystem::create("absent.plist"), nullptr);
    dir.write("huge.plist",
              "<plist><dict><key>maxParticles</key><integer>100000000</integer>"
              "</dict></plist>");
    EXPECT_EQ(ParticleSystem::create("huge.plist"), nullptr);
    EXPECT_TRUE(log.contains("huge.plist:1: maxParticles out of range"));
}

TEST_F(ParticleTest, DrawsEveryParticleInOneCallWithItsBlend) {
    RefPtr<ParticleSystem> ps = load("<key>emissionRate</key><real>10</real>");
    for (int i = 0; i < 3; ++i) ps->update(0.1f);
    fishtest::RecordingRenderer r;
    ps->visit(r);
    ASSERT_EQ(r.calls.size(), 1u);
    // Three updates at one birth each make three particles, with four vertices apiece.
    EXPECT_EQ(r.calls[0].vertices.size(), 12u);
    EXPECT_EQ(r.calls[0].blend, engine::BlendMode::Additive);
    EXPECT_EQ(r.calls[0].texture, ps->getTexture());
}

TEST_F(ParticleTest, VariancesAreSeededPerSystemAndLeaveTheSharedGeneratorAlone) {
    const std::string more =
        "<key>emissionRate</key><real>10</real>"
        "<key>sourcePositionVariancex</key><real>568</real>";
    RefPtr<ParticleSystem> a = load(more);
    RefPtr<ParticleSystem> b = load(more);
    // The seeds are set before the first update, as each birth draws from the generator. Equal
    // seeds and equal steps must then give exactly equal positions.
    a->setRandomSeed(7);
    b->setRandomSeed(7);
    srand48(42);
    // The first number drawn after seeding with 42. Taking it uses it up, so the generator is
    // seeded once more below.
    const long expected = (srand48(42), lrand48());
    srand48(42);
    for (int i = 0; i < 3; ++i) {
        a->update(0.1f);
        b->update(0.1f);
    }
    // If any particle had drawn from the shared generator during the updates, this would be a
    // later number of the sequence and not the first.
    EXPECT_EQ(lrand48(), expected);
    for (std::size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].pos, b->particles()[i].pos);
        // The variance reaches 568 to either side, and pos is relative to the emitter, so the
        // bound needs no offset.
        EXPECT_LE(std::fabs(a->particles()[i].pos.x), 568.f);
    }
}

}  // namespace

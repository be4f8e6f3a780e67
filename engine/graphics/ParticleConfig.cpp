/*
 * Turns a particle description into a ParticleConfig and finds the texture that goes with it.
 * parseParticleConfig() copies the values and works out an emission rate where none is given; it
 * also stores the texture's name and embedded data. loadParticleTexture() uses these afterwards:
 * it tries the named file first, then unpacks the embedded picture from base64 and, where needed,
 * gzip, and hands it to the texture cache under a key. A failure there ends in nullptr.
 */
#include "engine/graphics/ParticleConfig.h"

#include <zlib.h>

#include "engine/graphics/Plist.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Embedded pictures are small; anything that inflates past this is refused.
constexpr std::size_t kMaxEmbeddedBytes = 64u << 20;
// Far above any effect on screen; a larger number is a broken file.
constexpr int kMaxParticles = 100000;

// Builds the four keys from one prefix: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
Color4F colorFrom(const PlistValue& d, const char* prefix) {
    const std::string p(prefix);
    return Color4F(d[p + "Red"].asFloat(), d[p + "Green"].asFloat(), d[p + "Blue"].asFloat(),
                   d[p + "Alpha"].asFloat());
}

// Inflates a whole stream into out, 16 KiB at a time. True only when the stream's end was reached;
// on false, out may hold a part of the data. The plist name is only for the log.
bool gunzip(const std::string& in, std::string& out, const std::string& plist) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // gzip or zlib header
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    out.clear();
    char buf[16384];
    int rc = Z_OK;
    // Input that is cut short also ends the loop: when inflate() can make no more progress it
    // returns Z_BUF_ERROR, and the result is false.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
        // Tested after each piece, so out never grows more than one buffer past the limit, however
        // far the data would expand.
        if (out.size() > kMaxEmbeddedBytes) {
            logLine(LogLevel::Error, "%s:0: embedded texture too large", plist.c_str());
            rc = Z_MEM_ERROR;
        }
    }
    // Reached on success and failure alike, since zlib's state has to be freed in both cases.
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

}  // namespace

// Values are written to c as they are read, so after a false return c may be partly filled and
// should be dropped.
bool parseParticleConfig(const PlistValue& d, const std::string& plist, ParticleConfig& c) {
    if (!d.isDict()) {
        logPlistError(plist, d, "particle description is not a dictionary");
        return false;
    }
    const int maxParticles = d["maxParticles"].asInt(0);
    // Checked while still signed: -1 cast to size_t would become a huge count, and
    // initWithConfig() allocates that many particles.
    if (maxParticles < 0 || maxParticles > kMaxParticles) {
        logPlistError(plist, d["maxParticles"], "maxParticles out of range");
        return false;
    }
    c.maxParticles = static_cast<std::size_t>(maxParticles);
    // Without a duration the system emits until it is stopped.
    c.duration = d["duration"].asFloat(ParticleConfig::kDurationInfinity);
    c.angle = d["angle"].asFloat();
    c.angleVar = d["angleVariance"].asFloat();
    c.life = d["particleLifespan"].asFloat();
    c.lifeVar = d["particleLifespanVariance"].asFloat();
    c.startSize = d["startParticleSize"].asFloat();
    c.startSizeVar = d["startParticleSizeVariance"].asFloat();
    c.finishSize = d["finishParticleSize"].asFloat();
    c.finishSizeVar = d["finishParticleSizeVariance"].asFloat();
    c.startSpin = d["rotationStart"].asFloat();
    c.startSpinVar = d["rotationStartVariance"].asFloat();
    c.endSpin = d["rotationEnd"].asFloat();
    c.endSpinVar = d["rotationEndVariance"].asFloat();
    c.startColor = colorFrom(d, "startColor");
    c.startColorVar = colorFrom(d, "startColorVariance");
    c.finishColor = colorFrom(d, "finishColor");
    c.finishColorVar = colorFrom(d, "finishColorVariance");
    c.sourcePosition = Vec2(d["sourcePositionx"].asFloat(), d["sourcePositiony"].asFloat());
    c.posVar = Vec2(d["sourcePositionVariancex"].asFloat(), d["sourcePositionVariancey"].asFloat());
    c.positionType = d["positionType"].asInt(0);
    // Not fatal, unlike a bad emitterType, but it has to be replaced: ParticleSystem casts this
    // number straight to its enum.
    if (c.positionType < 0 || c.positionType > 2) {
        logPlistError(plist, d["positionType"], "unknown positionType");
        c.positionType = 0;
    }

    const int emitter = d["emitterType"].asInt(0);
    if (emitter != 0 && emitter != 1) {
        logPlistError(plist, d["emitterType"], "unknown emitterType");
        return false;
    }
    c.mode = emitter == 0 ? ParticleConfig::Mode::Gravity : ParticleConfig::Mode::Radius;
    // The values of both modes are read whatever the mode is; the particle system uses those of
    // its own mode.
    c.gravity = Vec2(d["gravityx"].asFloat(), d["gravityy"].asFloat());
    c.speed = d["speed"].asFloat();
    c.speedVar = d["speedVariance"].asFloat();
    c.radialAccel = d["radialAcceleration"].asFloat();
    c.radialAccelVar = d["radialAccelVariance"].asFloat();
    c.tangentialAccel = d["tangentialAcceleration"].asFloat();
    c.tangentialAccelVar = d["tangentialAccelVariance"].asFloat();
    c.rotationIsDir = d["rotationIsDir"].asBool(false);
    // Particles travel from the start radius to the end radius, so "maxRadius" is the start and
    // "minRadius" the end.
    c.startRadius = d["maxRadius"].asFloat();
    c.startRadiusVar = d["maxRadiusVariance"].asFloat();
    c.endRadius = d["minRadius"].asFloat();
    c.endRadiusVar = d["minRadiusVariance"].asFloat();
    c.rotatePerSecond = d["rotatePerSecond"].asFloat();
    c.rotatePerSecondVar = d["rotatePerSecondVariance"].asFloat();

    // Without an explicit rate the system emits its whole budget once per life.
    c.emissionRate = d["emissionRate"].asFloat(-1.f);
    // A negative rate counts as none. 50 particles with a life of 2 give 25 per second; a life of
    // 0 gives a rate of 0, and nothing is emitted.
    if (c.emissionRate < 0.f) {
        c.emissionRate = c.life > 0.f ? static_cast<float>(c.maxParticles) / c.life : 0.f;
    }
    // GL blend factors: a destination of ONE (1) adds light; anything else blends.
    c.blend = d["blendFuncDestination"].asInt(771) == 1 ? BlendMode::Additive : BlendMode::Alpha;
    c.textureFileName = d["textureFileName"].asString();
    c.textureImageData = d["textureImageData"].asString();
    return true;
}

Texture2D* loadParticleTexture(const ParticleConfig& c, const std::string& plist) {
    TextureCache& cache = TextureCache::getInstance();
    const FileUtils& files = FileUtils::getInstance();
    if (!c.textureFileName.empty()) {
        const std::size_t slash = plist.find_last_of('/');
        // For "fx/fire.plist" and "spark.png" this is "fx/spark.png"; the bare "spark.png" is
        // tried second.
        const std::string beside = slash == std::string::npos
                                       ? c.textureFileName
                                       : plist.substr(0, slash + 1) + c.textureFileName;
        for (const std::string& name : {beside, c.textureFileName}) {
            if (files.isFileExist(name) || files.isFileExist(name + ".vrxk")) {
                // A file that exists but does not load is passed over, so the next name or the
                // embedded picture still gets its turn.
                if (Texture2D* t = cache.addImage(name)) return t;
            }
        }
    }
    if (!c.textureImageData.empty()) {
        // A picture without a file name is keyed by its description, such as
        // "fx/fire.plist#texture". The lookup comes before the decoding, so a picture already
        // cached is not unpacked again.
        const std::string key = c.textureFileName.empty() ? plist + "#texture" : c.textureFileName;
        if (Texture2D* t = cache.getTextureForKey(key)) return t;
        std::string packed;
        std::string bytes;
        if (!decodeBase64(c.textureImageData, packed)) {
            logLine(LogLevel::Error, "%s:0: textureImageData is not base64", plist.c_str());
            return nullptr;
        }
        // 1F 8B is the gzip signature. Data without it is taken as the picture file itself.
        const bool zipped = packed.size() > 2 && static_cast<unsigned char>(packed[0]) == 0x1F &&
                            static_cast<unsigned char>(packed[1]) == 0x8B;
        if (zipped) {
            if (!gunzip(packed, bytes, plist)) {
                logLine(LogLevel::Error, "%s:0: textureImageData does not inflate", plist.c_str());
                return nullptr;
            }
        } else {
            bytes.swap(packed);
        }
        // The format is judged by the file name, even though the bytes come from the description;
        // a name that tells nothing means PNG.
        ImageFormat format = imageFormatFromName(c.textureFileName);
        if (format == ImageFormat::Unknown) format = ImageFormat::Png;
        Image image;
        if (!image.initWithEncodedData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       bytes.size(), format, plist + " (embedded texture)")) {
            return nullptr;
        }
        return cache.addImage(std::move(image), key);
    }
    // Reached when there is no embedded picture and the named file was not found or did not load,
    // or no name was given.
    logLine(LogLevel::Error, "%s:0: particle texture %s not found", plist.c_str(),
            c.textureFileName.c_str());
    return nullptr;
}

}  // namespace engine

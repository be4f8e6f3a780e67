// Side-by-side drawing benchmark: our scene graph and sprite batch against
// plain SDL loops, on the same window, renderer and pictures.
//
//   bench_render --mode MODE [--n N] [--geometry WxH] [--seconds S | --frames F]
//
// Modes:
//   engine       N copies of SDL's icon.bmp moving and bouncing, drawn through
//                a sprite batch (the same scene SDL's testsprite2 draws)
//   engine-rot   N rotated 64-128 px atlas sprites through a sprite batch
//   sdl-rot      the same rotated sprites with one SDL_RenderCopyExF each
// Every mode clears to testsprite2's gray (0xA0) and, like it, draws a few
// points, the border lines, the diagonals and the icon copied into the four
// corners each frame (--no-extras leaves them out). --scale S draws the
// rotated sprites S times their size. Both rotated modes sample nearest;
// --linear makes both filter (ours: the director's linear sampling, as smooth
// mode draws; SDL's: the texture's linear scale mode).
// Prints "N.NN frames per second" every 5 s, like testsprite2; with --frames
// it draws exactly F frames and exits (for instruction counts).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteBatchNode.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

struct Options {
    std::string mode = "engine";
    int n = 1000;
    int w = 1280, h = 720;
    double seconds = 0;
    long frames = -1;
    std::string icon = "/usr/libexec/installed-tests/SDL2/icon.bmp";
    bool extras = true;
    float scale = 1.f;
    bool linear = false;
};

const char* const kUsage =
    "usage: bench_render --mode engine|engine-rot|sdl-rot [--n N] [--geometry WxH]\n"
    "                    [--seconds S | --frames F] [--icon BMP] [--no-extras] [--scale S]\n"
    "                    [--linear]\n";

// The options, or the exit code when the program stops (help, a refusal).
std::optional<int> parse(int argc, char** argv, Options& o) {
    double scale = o.scale;
    engine::ProgramOptions cli("bench_render", kUsage);
    cli.value("--mode",
              [&o](const std::string& v, std::string& why) {
                  if (v != "engine" && v != "engine-rot" && v != "sdl-rot") {
                      why = "--mode wants engine, engine-rot or sdl-rot, not '" +
                            engine::shownArgument(v) + "'";
                      return false;
                  }
                  o.mode = v;
                  return true;
              })
        .whole("--n", 1, 1000000, o.n)
        .value("--geometry",
               [&o](const std::string& v, std::string& why) {
                   int w = 0, h = 0;
                   char tail = 0;
                   if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 ||
                       w > 16384 || h > 16384) {
                       why = "--geometry wants WxH, e.g. 1280x720";
                       return false;
                   }
                   o.w = w;
                   o.h = h;
                   return true;
               })
        .real("--seconds", 0.0, 86400.0, o.seconds)
        .whole("--frames", 0, 100000000, o.frames)
        .text("--icon", o.icon)
        .flag("--no-extras", [&o] { o.extras = false; })
        .real("--scale", 0.01, 100.0, scale)
        .flag("--linear", [&o] { o.linear = true; });
    const std::optional<int> stop = cli.parseOrStop(argc, argv);
    o.scale = static_cast<float>(scale);
    return stop;
}

// Seconds on a monotonic clock, so wall-clock adjustments cannot distort a measurement. The origin
// is arbitrary; only differences between two calls mean anything.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// SDL's icon with its colour key turned into alpha, as RGBA rows.
bool loadIcon(const std::string& path, Image& out) {
    SDL_Surface* bmp = SDL_LoadBMP(path.c_str());
    if (bmp == nullptr) return false;
    // The key must be set before the conversion below, which is what turns matching pixels
    // transparent. The first pixel byte is taken as the palette index of the background.
    if (bmp->format->palette != nullptr) {
        SDL_SetColorKey(bmp, SDL_TRUE, *static_cast<Uint8*>(bmp->pixels));
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the null check so that a failed conversion does not leak the source surface.
    SDL_FreeSurface(bmp);
    if (rgba == nullptr) return false;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(rgba->w * rgba->h * 4));
    // Copied row by row because SDL may pad rows: pitch can exceed w * 4, while px is tightly
    // packed. At 32 pixels wide, row y starts at y * 128 in px but at y * pitch in the surface.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&px[static_cast<std::size_t>(y * rgba->w * 4)],
                    static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w * 4));
    }
    bool ok = out.initWithRgba(rgba->w, rgba->h, std::move(px));
    SDL_FreeSurface(rgba);
    return ok;
}

// A 512 × 256 atlas of four fish-like shapes of 64, 80, 100 and 128 px.
struct AtlasCell {
    int x, y, w, h;
};
// Cells sit side by side on the top row without overlap: 0 + 64 = 64, 64 + 80 = 144, 144 + 100 =
// 244, and the last ends at 372, inside the 512 width. The last cell is the largest in both
// directions; main() relies on its 128 × 80 for the movement bounds.
const AtlasCell kCells[4] = {{0, 0, 64, 40}, {64, 0, 80, 50}, {144, 0, 100, 62}, {244, 0, 128, 80}};

Image makeAtlas() {
    const int W = 512, H = 256;
    // Zero-filled, so every pixel the shapes do not cover stays fully transparent.
    std::vector<std::uint8_t> px(W * H * 4, 0);
    for (int c = 0; c < 4; ++c) {
        const AtlasCell& cell = kCells[c];
        float cx = cell.x + cell.w * 0.45f, cy = cell.y + cell.h * 0.5f;
        for (int y = cell.y; y < cell.y + cell.h; ++y) {
            for (int x = cell.x; x < cell.x + cell.w; ++x) {
                // Distances are scaled by the ellipse's half-axes, so the body is where the
                // squared sum is at most 1. For the 64 × 40 cell the centre is (28.8, 20) and the
                // half-axes are 26.88 and 18.
                float dx = (x - cx) / (cell.w * 0.42f), dy = (y - cy) / (cell.h * 0.45f);
                bool body = dx * dx + dy * dy <= 1.f;
                // The tail is a wedge starting at 80 % of the width and widening to the right. In
                // the first cell it begins after x = 51.2, inside the body's right end at 55.68,
                // so the two parts join.
                bool tail = x > cell.x + cell.w * 0.8f &&
                            std::fabs(static_cast<float>(y) - cy) < (x - cell.x - cell.w * 0.8f);
                if (!body && !tail) continue;
                std::uint8_t* p = &px[static_cast<std::size_t>((y * W + x) * 4)];
                // One colour per cell; the factors keep each channel within a byte for c up to 3,
                // which gives 210, 110, 210.
                p[0] = static_cast<std::uint8_t>(60 + 50 * c);
                p[1] = static_cast<std::uint8_t>(200 - 30 * c);
                p[2] = static_cast<std::uint8_t>(120 + 30 * c);
                p[3] = 255;
            }
        }
    }
    Image img;
    img.initWithRgba(W, H, std::move(px));
    return img;
}

// Position is the top-left corner in window pixels with y pointing down. Velocity is in pixels per
// frame and spin in degrees per frame, so motion depends on frames drawn, not on time. The cell
// field indexes kCells.
struct Mover {
    float x, y, vx, vy, angle, spin;
    int cell;
};

// The fixed seed gives both rotated modes identical movers for the same count and window size. The
// window must be larger than the sprite in both directions, because the differences are used as
// divisors.
std::vector<Mover> makeMovers(int n, int w, int h, int spriteW, int spriteH, bool rotating) {
    std::srand(1);
    std::vector<Mover> m(static_cast<std::size_t>(n));
    for (auto& s : m) {
        s.x = static_cast<float>(std::rand() % (w - spriteW));
        s.y = static_cast<float>(std::rand() % (h - spriteH));
        s.vx = s.vy = 0;
        // Each component is -1, 0 or 1; drawing again while both are 0 ensures that no sprite
        // stands still.
        while (s.vx == 0 && s.vy == 0) {
            s.vx = static_cast<float>(std::rand() % 3 - 1);
            s.vy = static_cast<float>(std::rand() % 3 - 1);
        }
        s.angle = static_cast<float>(std::rand() % 360);
        // The half degree keeps a rotating sprite from having zero spin: the possible values are
        // -1.5, -0.5, 0.5, 1.5 and 2.5.
        s.spin = rotating ? static_cast<float>(std::rand() % 5 - 2) + 0.5f : 0.f;
        s.cell = std::rand() % 4;
    }
    return m;
}

// Bounces by reversing the velocity and taking the move back. With w = 1280 and sw = 128 the limit
// is 1152: from x = 1151 with vx = 1, x reaches 1152, vx becomes -1 and x returns to 1151.
void step(Mover& s, int w, int h, int sw, int sh) {
    s.x += s.vx;
    if (s.x < 0 || s.x >= static_cast<float>(w - sw)) {
        s.vx = -s.vx;
        s.x += s.vx;
    }
    s.y += s.vy;
    if (s.y < 0 || s.y >= static_cast<float>(h - sh)) {
        s.vy = -s.vy;
        s.y += s.vy;
    }
    s.angle += s.spin;
}

}  // namespace

// What testsprite2 draws besides its sprites: corner points, border lines,
// the picture filled and copied into the four corners, two diagonals.
void drawExtras(SDL_Renderer* sdl, SDL_Texture* tex, int tw, int th, int w, int h) {
    SDL_SetRenderDrawColor(sdl, 0xFF, 0xFF, 0x00, 0xFF);
    SDL_RenderDrawPoint(sdl, 0, 0);
    SDL_RenderDrawPoint(sdl, w - 1, 0);
    SDL_RenderDrawPoint(sdl, 0, h - 1);
    SDL_RenderDrawPoint(sdl, w - 1, h - 1);
    SDL_SetRenderDrawColor(sdl, 0x00, 0xFF, 0x00, 0xFF);
    SDL_RenderDrawLine(sdl, 1, 0, w - 2, 0);
    SDL_RenderDrawLine(sdl, 1, h - 1, w - 2, h - 1);
    SDL_RenderDrawLine(sdl, 0, 1, 0, h - 2);
    SDL_RenderDrawLine(sdl, w - 1, 1, w - 1, h - 2);
    SDL_SetRenderDrawColor(sdl, 0xFF, 0xFF, 0xFF, 0xFF);
    const SDL_Rect corners[] = {{1, 1, tw, th},
                                {w - tw - 1, 1, tw, th},
                                {1, h - th - 1, tw, th},
                                {w - tw - 1, h - th - 1, tw, th}};
    const SDL_Rect src{0, 0, tw, th};
    for (const SDL_Rect& r : corners) {
        SDL_RenderFillRect(sdl, &r);
        SDL_RenderCopy(sdl, tex, &src, &r);
    }
    SDL_SetRenderDrawColor(sdl, 0x00, 0xFF, 0x00, 0xFF);
    SDL_RenderDrawLine(sdl, tw, th, w - tw - 2, h - th - 2);
    SDL_RenderDrawLine(sdl, w - tw - 2, th, tw, h - th - 2);
}

int main(int argc, char** argv) {
    Options o;
    if (const auto stop = parse(argc, argv, o)) return *stop;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench_render", 0, 0, o.w, o.h, 0);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (window == nullptr || sdl == nullptr) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    // The design area is the whole window, so design units are pixels.
    Director::getInstance().getView().setDesignResolutionSize(
        static_cast<float>(o.w), static_cast<float>(o.h), ResolutionPolicy::ExactFit);
    sdl::SdlRenderer renderer(sdl, o.w, o.h, sdl::ScalePolicy::Stretch);
    renderer.setDesignSize(static_cast<float>(o.w), static_cast<float>(o.h));
    // As the window target does for a software renderer: rotated sprites may
    // be drawn straight into the window surface.
    renderer.setSoftwareSurface(SDL_GetWindowSurface(window));

    const bool rotated = o.mode != "engine";
    Image picture;
    if (rotated) {
        picture = makeAtlas();
    } else if (!loadIcon(o.icon, picture)) {
        std::fprintf(stderr, "cannot load %s\n", o.icon.c_str());
        return 1;
    }
    const int sw = rotated ? 128 : picture.width();
    const int sh = rotated ? 80 : picture.height();
    std::vector<Mover> movers = makeMovers(o.n, o.w, o.h, sw, sh, rotated);

    // Engine scene: one batch holding every sprite.
    RefPtr<Texture2D> texture = Texture2D::create(picture);
    RefPtr<Scene> scene = Scene::create();
    std::vector<Sprite*> sprites;
    SDL_Texture* plain = nullptr;
    if (o.mode == "sdl-rot") {
        plain = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  picture.width(), picture.height());
        SDL_UpdateTexture(plain, nullptr, picture.rgba().data(), picture.width() * 4);
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
        // As our quads sample.
        SDL_SetTextureScaleMode(plain, o.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SpriteBatchNode* batch =
            SpriteBatchNode::createWithTexture(texture.get(), static_cast<std::size_t>(o.n));
        scene->addChild(batch);
        for (const Mover& m : movers) {
            Sprite* s;
            if (rotated) {
                const AtlasCell& c = kCells[m.cell];
                s = Sprite::createWithTexture(
                    texture.get(), Rect{static_cast<float>(c.x), static_cast<float>(c.y),
                                        static_cast<float>(c.w), static_cast<float>(c.h)});
            } else {
                s = Sprite::createWithTexture(texture.get());
            }
            if (rotated) s->setScale(o.scale);
            batch->addChild(s);
            sprites.push_back(s);
        }
    }
    // testsprite2's background and the texture of its corner copies.
    Director::getInstance().setClearColor(Color4B{0xA0, 0xA0, 0xA0, 0xFF});
    Director::getInstance().setSampling(o.linear ? Sampling::Linear : Sampling::Nearest);
    const int extraW = std::min(picture.width(), 32), extraH = std::min(picture.height(), 32);
    SDL_Texture* extraTex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              picture.width(), picture.height());
    SDL_UpdateTexture(extraTex, nullptr, picture.rgba().data(), picture.width() * 4);
    SDL_SetTextureBlendMode(extraTex, SDL_BLENDMODE_BLEND);
    Director::getInstance().runWithScene(scene.get());
    Director::getInstance().stepFrame(0);

    const double start = now();
    double then = start;
    long frames = 0, framesSince = 0;
    for (;;) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT) quit = true;  // SIGINT arrives as SDL_QUIT
        }
        if (quit) break;
        if (o.mode == "sdl-rot") {
            SDL_SetRenderDrawColor(sdl, 0xA0, 0xA0, 0xA0, 0xFF);
            SDL_RenderClear(sdl);
            for (auto& m : movers) {
                step(m, o.w, o.h, sw, sh);
                const AtlasCell& c = kCells[m.cell];
                SDL_Rect src{c.x, c.y, c.w, c.h};
                SDL_FRect dst{m.x, m.y, static_cast<float>(c.w) * o.scale,
                              static_cast<float>(c.h) * o.scale};
                SDL_RenderCopyExF(sdl, plain, &src, &dst, m.angle, nullptr, SDL_FLIP_NONE);
            }
        } else {
            for (std::size_t i = 0; i < movers.size(); ++i) {
                Mover& m = movers[i];
                step(m, o.w, o.h, sw, sh);
                // testsprite2 places the sprite's top-left corner at (x, y).
                sprites[i]->setPosition(m.x + sw * 0.5f, static_cast<float>(o.h) - m.y - sh * 0.5f);
                if (rotated) sprites[i]->setRotation(m.angle);
            }
            Director::getInstance().drawScene(renderer);
        }
        if (o.extras) drawExtras(sdl, extraTex, extraW, extraH, o.w, o.h);
        SDL_RenderPresent(sdl);
        ++frames;
        ++framesSince;
        if (o.frames >= 0 && frames >= o.frames) break;
        double t = now();
        if (t - then >= 5.0) {
            std::printf("INFO: %.2f frames per second\n", framesSince / (t - then));
            std::fflush(stdout);
            then = t;
            framesSince = 0;
        }
        if (o.seconds > 0 && t - start >= o.seconds) break;
    }
    const auto& st = renderer.lastFrameStats();
    std::fprintf(stderr, "last frame: %zu geometry calls, %zu copies, %zu triangles\n",
                 st.geometryCalls, st.copies, st.triangles);
    Director::getInstance().reset();
    if (plain != nullptr) SDL_DestroyTexture(plain);
    SDL_DestroyTexture(extraTex);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

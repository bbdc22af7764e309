// The drawing scenes that are measured side by side with the peer framework
// (its side is in the shared bench folder, peer/main.lua; bench/peer_compare.sh
// runs both in turn): rotated alpha-blended sprites of a given size and
// count, and a screen of 40 lines x 60 characters of colour markup.
//
// Environment, as the peer's: MODE=sprites|text, SIZE (sprite side, 64),
// NSPRITES (2000), FRAMES (300), FONTSIZE (12); SHOT=file.png writes the last
// frame; GK_HEAP=default leaves glibc's heap behaviour as it is (else the
// program keeps freed heap, as the game does). Prints one line:
//   gk sprites size=S n=N fps=F cpu_ms=C proc_ms=P
//   gk text fps=F cpu_ms=C proc_ms=P
// where cpu_ms is the main thread's CPU time per frame and proc_ms the whole
// process's (the software renderer's threads included), over FRAMES frames
// after 10 frames of warm-up. Each frame is presented (buffer swap), vsync
// off.
//
// Needs a display: tests/run-with-display.sh build/bench/scenes_glbench
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <png.h>

#include "core/asset/assetmanager.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/text/fontdata.h"
#include "core/text/minivecdraw.h"
#include "core/text/textgraphic.h"
#include "sdl/glwindow.h"
#include "sdl/posix/heapbehaviour.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

double Now(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The peer's text: per line "NN " and 57 characters of a word list, the
// second group of ten characters yellow.
std::string Markup() {
    const std::string words = "Truffles pralines ganache caramel fudge nougat cocoa sauce ";
    std::string text;
    char number[8];
    for (int l = 0; l < 40; ++l) {
        std::string body;
        for (int k = 0; k < 57; ++k) body += words[size_t((l * 7 + k) % 59)];
        std::snprintf(number, sizeof number, "%02d ", l);
        text += number + body.substr(0, 10) + "<font color=\"ffcc00\">" + body.substr(10, 10) + "</font>" +
                body.substr(20);
        if (l != 39) text += "\n";
    }
    return text;
}

// The peer's sprite picture: a soft disc with a colour ramp.
boost::shared_ptr<TTexture> SpriteTexture(int size) {
    boost::shared_ptr<TTexture> sprite = TTexture::Create(unsigned(size), unsigned(size), true);
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!sprite || !sprite->Lock(&pixels, &pitch)) return boost::shared_ptr<TTexture>();
    const float h = float(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(float(x) - (h - 0.5f), float(y) - (h - 0.5f)) / h;
            const int a = d >= 1 ? 0 : int((1 - d) * 255);
            pixels[size_t(y) * pitch + size_t(x)] =
                TColor32((unsigned char)(255 * std::min(d, 1.0f)), 128,
                         (unsigned char)((x * 256 / size) % 256), (unsigned char)a);
        }
    }
    sprite->Unlock();
    return sprite;
}

void WriteShot(const char* path) {
    std::vector<TColor32> pixels(800 * 600);
    if (!TRenderer::GetInstance()->GetDisplayHandler()->ReadPixels(0, 0, 800, 600, pixels.data())) return;
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, 800, 600, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(800 * 3);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const TColor32 p = pixels[size_t(y) * 800 + size_t(x)];
            row[size_t(3 * x)] = p.Red();
            row[size_t(3 * x + 1)] = p.Green();
            row[size_t(3 * x + 2)] = p.Blue();
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

}  // namespace

int main() {
    const char* heap = std::getenv("GK_HEAP");
    if (!(heap && std::strcmp(heap, "default") == 0)) gkSetHeapBehaviour();
    const char* modeText = std::getenv("MODE");
    const std::string mode = modeText ? modeText : "sprites";
    const int size = EnvInt("SIZE", 64);
    const int count = EnvInt("NSPRITES", 2000);
    const int frames = EnvInt("FRAMES", 300);
    const int fontSize = EnvInt("FONTSIZE", 12);
    const char* shot = std::getenv("SHOT");

    TAssetManager assets;
    TFontData fonts;
    TFontData::SetInstance(&fonts);
    TGLWindow::TSettings settings;
    settings.vsync = false;
    TGLWindow* window = TGLWindow::Create(settings);
    if (!window) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
    renderer->SetClippingRectangle(TURect(0, 0, 800, 600));
    TGkMiniVecDraw* glyphs = new TGkMiniVecDraw();
    glyphs->Calibrate();
    TGkMiniVecDraw::SetInstance(glyphs);

    boost::shared_ptr<TTexture> sprite;
    TTextGraphic* text = nullptr;
    if (mode == "sprites") {
        sprite = SpriteTexture(size);
    } else {
        text = TTextGraphic::Create(str(Markup().c_str()), 790, 600, 0, nullptr, unsigned(fontSize),
                                    TColor(1, 1, 1, 1));
    }
    const int warm = 10;
    double t0 = 0, c0 = 0, p0 = 0;
    for (int frame = 0; frame < warm + frames; ++frame) {
        if (frame == warm) {
            t0 = Now(CLOCK_MONOTONIC);
            c0 = Now(CLOCK_THREAD_CPUTIME_ID);
            p0 = Now(CLOCK_PROCESS_CPUTIME_ID);
        }
        renderer->BeginDraw(false);
        renderer->FillRect(TURect(0, 0, 800, 600), TColor(0.1f, 0.1f, 0.2f, 1));
        renderer->Begin2d();
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        if (sprite) {
            for (int i = 0; i < count; ++i) {
                const float x = float((i * 37 + frame) % 800);
                const float y = float((i * 91) % 600);
                const float angle = 0.001f * float(i * 7 + frame);
                // Centred on (x, y), as the peer's origin (h, h) puts it.
                sprite->DrawSprite(x, y, 0.8f, 1.0f, angle, 0);
            }
        } else if (text) {
            text->Draw(TVec2(5, 5), 600, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
        }
        renderer->End2d();
        if (shot && frame == warm + frames - 1) WriteShot(shot);
        renderer->EndDraw(true);
    }
    const double wall = Now(CLOCK_MONOTONIC) - t0, cpu = Now(CLOCK_THREAD_CPUTIME_ID) - c0,
                 proc = Now(CLOCK_PROCESS_CPUTIME_ID) - p0;
    if (sprite) {
        std::printf("gk sprites size=%d n=%d fps=%.1f cpu_ms=%.3f proc_ms=%.3f\n", size, count, frames / wall,
                    cpu * 1e3 / frames, proc * 1e3 / frames);
    } else {
        std::printf("gk text fps=%.1f cpu_ms=%.3f proc_ms=%.3f\n", frames / wall, cpu * 1e3 / frames,
                    proc * 1e3 / frames);
    }
    std::fflush(stdout);
    TTextGraphic::Destroy(text);
    sprite.reset();
    TGkMiniVecDraw::SetInstance(nullptr);
    delete glyphs;
    TFontData::SetInstance(nullptr);
    TRenderer::ShutDown();
    delete window;
    return 0;
}

// artgen: the game's pictures and animation sheets from text sources.
//
//   artgen svg IN.svg OUT.png [--colour-key]
//       renders one SVG at its own size (width and height in pixels, at
//       most 1024 each) to an 8-bit RGBA PNG. With --colour-key the picture
//       is for the platform's pointer, which takes pure magenta as clear and
//       every other pixel as opaque: pixels at least half covered become
//       opaque in their own colour, the rest pure magenta.
//   artgen sheet DESC.lua OUT.xml ROOT [DEPFILE]
//       makes an animation from its Lua description (sheet.cpp): OUT.xml
//       and the sheet beside it with the same stem. ROOT is the folder that
//       include() and part file names are relative to; DEPFILE, when given,
//       lists every file read.
//   artgen contact OUT.png ROOT [--final]
//       a contact sheet of every PNG below ROOT; --final leaves the
//       placeholder sheets out.
//
// Every output is written to a temporary file and renamed into place.
// Exit status 0 on success, 1 on a bad source or a failed write, 2 on a
// usage error.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "contact.h"
#include "luadesc.h"
#include "sheet.h"
#include "svgrender.h"

namespace {

// Pure magenta, the pointer's clear colour; premultiplied ARGB32 as cairo
// keeps it.
const uint32_t kKeyColour = 0xFFFF00FFu;

// Turns a drawn picture into its colour-keyed form (see --colour-key). A
// drawn pixel that happens to be pure magenta is nudged off it, so it stays.
void ApplyColourKey(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a < 128) {
                row[x] = kKeyColour;
                continue;
            }
            uint32_t rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            for (uint32_t& c : rgb) c = std::min<uint32_t>(255, (c * 255 + a / 2) / a);
            uint32_t opaque = 0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
            if (opaque == kKeyColour) opaque -= 1;  // blue 254: drawn, not clear
            row[x] = opaque;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void RenderSvg(const std::string& in, const std::string& out, bool colourKey) {
    SvgPicture picture(ReadWholeFile(in), in);
    const double w = picture.Width(), h = picture.Height();
    if (w != static_cast<int>(w) || h != static_cast<int>(h))
        throw LuaDescError(in + ": width and height must be whole pixels");
    if (w > kMaxSide || h > kMaxSide) throw LuaDescError(in + ": larger than 1024 pixels a side");
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = cairo_create(surface);
    try {
        picture.Draw(cr);
        cairo_destroy(cr);
        if (colourKey) ApplyColourKey(surface);
        WritePng(surface, out);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: artgen svg IN.svg OUT.png [--colour-key]\n"
                 "       artgen sheet DESC.lua OUT.xml ROOT [DEPFILE]\n"
                 "       artgen contact OUT.png ROOT [--final]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    try {
        if (mode == "svg" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--colour-key") == 0))) {
            RenderSvg(argv[2], argv[3], argc == 5);
        } else if (mode == "sheet" && (argc == 5 || argc == 6)) {
            const std::string xml = argv[3];
            if (xml.size() < 5 || xml.compare(xml.size() - 4, 4, ".xml") != 0) return Usage();
            std::string root = argv[4];
            if (!root.empty() && root.back() != '/') root += '/';
            std::string desc = argv[2];
            std::string source = desc.compare(0, root.size(), root) == 0 ? desc.substr(root.size()) : desc;
            LuaDesc lua(root);
            MakeSheet(lua, desc, xml, source);
            if (argc == 6) WriteDepfile(argv[5], xml, lua.Inputs());
        } else if (mode == "contact" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--final") == 0))) {
            MakeContactSheet(argv[3], argv[2], argc == 5);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

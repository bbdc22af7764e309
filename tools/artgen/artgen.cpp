// artgen: the game's pictures and animation sheets from text sources.
//
//   artgen svg IN.svg OUT.png
//       renders one SVG at its own size (width and height in pixels, at
//       most 1024 each) to an 8-bit RGBA PNG.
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

#include <cstdio>
#include <cstring>
#include <string>

#include "contact.h"
#include "luadesc.h"
#include "sheet.h"
#include "svgrender.h"

namespace {

void RenderSvg(const std::string& in, const std::string& out) {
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
        WritePng(surface, out);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: artgen svg IN.svg OUT.png\n"
                 "       artgen sheet DESC.lua OUT.xml ROOT [DEPFILE]\n"
                 "       artgen contact OUT.png ROOT [--final]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    try {
        if (mode == "svg" && argc == 4) {
            RenderSvg(argv[2], argv[3]);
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

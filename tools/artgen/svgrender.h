#ifndef GK_TOOLS_ARTGEN_SVGRENDER_H
#define GK_TOOLS_ARTGEN_SVGRENDER_H

#include <cairo.h>

#include <string>

// The largest side of a picture the game's textures accept.
const int kMaxSide = 1024;

// One SVG document, parsed once, drawn any number of times.
class SvgPicture {
public:
    // Parses SVG text; `name` is used in errors. Throws LuaDescError when
    // the text is not SVG or has no size in pixels.
    SvgPicture(const std::string& text, const std::string& name);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    // Draws the document with its top-left corner at the context's origin,
    // at its own size in the context's current units.
    void Draw(cairo_t* cr) const;

private:
    struct _RsvgHandle* mHandle = nullptr;
    double mWidth = 0, mHeight = 0;
    std::string mName;
};

// Writes an ARGB32 surface as an 8-bit RGBA PNG (through a temporary file);
// throws LuaDescError on failure.
void WritePng(cairo_surface_t* surface, const std::string& path);

#endif  // GK_TOOLS_ARTGEN_SVGRENDER_H

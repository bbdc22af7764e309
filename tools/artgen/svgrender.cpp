/*
 * Turns SVG text into drawings on a cairo context, and cairo surfaces into RGBA PNG files. The
 * constructor has librsvg parse the text and fixes the picture's pixel size, and Draw then renders
 * the same handle at that size on each call. WritePng takes a finished surface, has WriteRgba
 * encode it to a temporary file and renames that into place. Failures found on the way reach the
 * caller as LuaDescError.
 */
#include "svgrender.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "luadesc.h"

SvgPicture::SvgPicture(const std::string& text, const std::string& name) : mName(name) {
    GError* error = nullptr;
    mHandle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!mHandle) {
        std::string message = name + ": not SVG";
        if (error) {
            message += std::string(": ") + error->message;
            g_error_free(error);
        }
        throw LuaDescError(message);
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(mHandle, &w, &h) || w <= 0 || h <= 0) {
        // A constructor that throws never gets its destructor run, so the handle must be released
        // by hand here.
        g_object_unref(mHandle);
        throw LuaDescError(name + ": the svg element needs a width and a height in pixels");
    }
    mWidth = w;
    mHeight = h;
}

SvgPicture::~SvgPicture() { g_object_unref(mHandle); }

void SvgPicture::Draw(cairo_t* cr) const {
    // The viewport equals the intrinsic size, so scaling and placement come from the context's own
    // transformation.
    RsvgRectangle viewport = {0, 0, mWidth, mHeight};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(mHandle, cr, &viewport, &error)) {
        std::string message = mName + ": cannot draw";
        if (error) {
            message += std::string(": ") + error->message;
            g_error_free(error);
        }
        throw LuaDescError(message);
    }
}

namespace {

// cairo's own writer drops the alpha channel of a picture that happens to be
// opaque; the game's files are RGBA whatever they hold, so libpng writes
// them, with cairo's premultiplied pixels turned back into straight alpha.
bool WriteRgba(cairo_surface_t* surface, const std::string& path) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Allocated before setjmp, so a libpng error that jumps back below still finds the row intact
    // and it is freed on return.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so the one branch cleans up both a
    // failed setup and a failure in a later png call.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint32_t* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixels[x];
            // Cairo keeps an ARGB32 pixel as one native-endian word with alpha in the top byte, so
            // shifts work on either byte order.
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Rounded division undoes the premultiplication: a = 128, r = 64 gives (16320 + 64) /
            // 128 = 128. Alpha 0 would divide by zero, and alpha 255 needs no change.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            unsigned char* out = &row[static_cast<size_t>(x) * 4];
            // A channel larger than its alpha would come out above 255, and the clamp stops it
            // wrapping in the byte.
            out[0] = static_cast<unsigned char>(r > 255 ? 255 : r);
            out[1] = static_cast<unsigned char>(g > 255 ? 255 : g);
            out[2] = static_cast<unsigned char>(b > 255 ? 255 : b);
            out[3] = static_cast<unsigned char>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at close, so its result decides success too.
    return std::fclose(f) == 0;
}

}  // namespace

void WritePng(cairo_surface_t* surface, const std::string& path) {
    const std::string temporary = path + ".tmp";
    // Pending drawing must be finished before the pixels are read directly from memory.
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || !WriteRgba(surface, temporary)) {
        std::remove(temporary.c_str());
        throw LuaDescError("cannot write " + path);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw LuaDescError("cannot write " + path);
    }
}

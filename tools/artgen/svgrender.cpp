#include "svgrender.h"

#include <librsvg/rsvg.h>

#include <cstdio>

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
        g_object_unref(mHandle);
        throw LuaDescError(name + ": the svg element needs a width and a height in pixels");
    }
    mWidth = w;
    mHeight = h;
}

SvgPicture::~SvgPicture() { g_object_unref(mHandle); }

void SvgPicture::Draw(cairo_t* cr) const {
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

void WritePng(cairo_surface_t* surface, const std::string& path) {
    const std::string temporary = path + ".tmp";
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, temporary.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::remove(temporary.c_str());
        throw LuaDescError("cannot write " + path);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw LuaDescError("cannot write " + path);
    }
}

/*
 * Draws the PNG files found below a folder into one labelled overview picture. The paths are
 * collected, sorted and, on request, stripped of placeholder sheets before the grid is sized,
 * because the number of rows depends on how many remain. Each picture is then loaded, centred over
 * a checkerboard and captioned with its path and size. A picture that cannot be loaded keeps its
 * cell and is marked unreadable, so one bad file does not stop the run.
 */
#include "contact.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "luadesc.h"
#include "svgrender.h"

namespace fs = std::filesystem;

namespace {

const int kCell = 200;
const int kLabel = 28;
const int kColumns = 6;
const int kGap = 8;

// Searches the XML beside the PNG, with the same stem, as plain text for the source prefix that
// MakeSheet writes. A picture without such an XML file counts as finished.
bool IsPlaceholderSheet(const fs::path& png) {
    fs::path xml = png;
    xml.replace_extension(".xml");
    std::ifstream in(xml);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("source=\"placeholder:") != std::string::npos;
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            const double v = ((i + j) % 2) ? 0.86 : 0.94;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

void MakeContactSheet(const std::string& root, const std::string& outPath, bool finalOnly) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    // Directory iteration has no defined order; sorting keeps the sheet the same from run to run.
    std::sort(files.begin(), files.end());
    if (finalOnly) files.erase(std::remove_if(files.begin(), files.end(), IsPlaceholderSheet), files.end());
    // Rounds up: 13 files give (13 + 5) / 6 = 3 rows. With no files, one empty row remains.
    const int rows = std::max(1, static_cast<int>((files.size() + kColumns - 1) / kColumns));
    const int width = kColumns * (kCell + kGap) + kGap;
    const int height = rows * (kCell + kLabel + kGap) + kGap + 24;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.98, 0.95, 0.89);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0.29, 0.18, 0.1);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, kGap, 18);
    const std::string title = std::string(finalOnly ? "Finished art" : "All pictures") + " - " +
                              std::to_string(files.size()) + " files";
    cairo_show_text(cr, title.c_str());
    for (size_t i = 0; i < files.size(); ++i) {
        const double x = kGap + static_cast<double>(i % kColumns) * (kCell + kGap);
        const double y = 24 + kGap + static_cast<double>(i / kColumns) * (kCell + kLabel + kGap);
        Checker(cr, x, y, kCell, kCell);
        // On failure cairo returns a surface in an error state, not null, so the status is tested
        // and the surface is destroyed either way.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(files[i].c_str());
        const std::string rel = fs::relative(files[i], root).string();
        std::string label = rel;
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            const int w = cairo_image_surface_get_width(picture);
            const int h = cairo_image_surface_get_height(picture);
            // The 1.0 keeps small pictures at their own size. A 400x100 picture gets scale 0.5,
            // becomes 200x50 and starts 75 pixels down in its cell.
            const double scale = std::min(1.0, std::min(double(kCell) / w, double(kCell) / h));
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            label = std::to_string(w) + "x" + std::to_string(h);
        } else {
            label = "unreadable";
        }
        cairo_surface_destroy(picture);
        cairo_set_source_rgb(cr, 0.29, 0.18, 0.1);
        cairo_set_font_size(cr, 10);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, rel.c_str(), &ext);
        cairo_save(cr);
        cairo_move_to(cr, x, y + kCell + 11);
        // Long paths are squeezed in width only. The starting point is already set, so the scale
        // does not move it.
        if (ext.width > kCell) cairo_scale(cr, kCell / ext.width, 1.0);
        cairo_show_text(cr, rel.c_str());
        cairo_restore(cr);
        cairo_move_to(cr, x, y + kCell + 23);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    try {
        // WritePng can throw, so the surface is released on both ways out.
        WritePng(sheet, outPath);
    } catch (...) {
        cairo_surface_destroy(sheet);
        throw;
    }
    cairo_surface_destroy(sheet);
}

// mvecgen: turns an outline font read with FreeType into a ".mvec" font.
//
//   mvecgen --font FILE [--mvec OUT.mvec] [--cpp OUT.cpp --symbol NAME]
//
// The ".mvec" file holds, for every character of the fixed ranges below, the
// glyph's ink box and advance and a small drawing program (move, line and
// quadratic curve opcodes under one fill), all in 1/128 of a font unit with
// y growing downward. The font unit is chosen so that the ink top of "W"
// lies exactly 137.234375 units above the baseline; every other measure is
// scaled from the source font by the same factor.
//
// With --cpp the same image is also written as a C++ source file defining
// `const unsigned char NAME[]` and `const unsigned int NAME_size`, which the
// build compiles into the framework as its built-in face.
//
// Code points the source font lacks: the invisible format characters get an
// empty glyph of zero advance; every other one gets the font's own
// "missing glyph" box, so the face still answers every code of its ranges.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mvecwriter.h"

namespace {

const double kWAscent = 137.234375;

struct Range {
    uint32_t first, last;
};

const Range kRanges[] = {
    {0x0020, 0x007E}, {0x00A1, 0x00FF}, {0x02C6, 0x02C6}, {0x02DC, 0x02DC},
    {0x200E, 0x2027}, {0x202A, 0x206F}, {0x20A0, 0x20CF}, {0x2100, 0x2183},
};

bool IsInvisibleFormat(uint32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F);
}

enum { kOpFill0 = 2, kOpMove = 4, kOpLine = 5, kOpCurve = 6, kOpEnd = 8 };

struct Builder {
    double scale;          // font design units -> font units
    double squeeze = 1.0;  // extra horizontal factor for glyphs too wide to store
    std::vector<uint8_t> code;
    bool clipped = false;
    double lastX = 0, lastY = 0;

    int16_t CoordX(double v) { return Coord(v * squeeze); }
    int16_t Coord(double v) {
        double s = std::lround(v * scale * 128.0);
        if (s > 32767) {
            s = 32767;
            clipped = true;
        }
        if (s < -32768) {
            s = -32768;
            clipped = true;
        }
        return int16_t(s);
    }
    void Point(const FT_Vector* p) {
        MvecPut16(code, uint16_t(CoordX(double(p->x))));
        MvecPut16(code, uint16_t(Coord(-double(p->y))));
    }
    // One opcode with its points; the last point becomes the current one.
    void Segment(uint8_t op, const FT_Vector* control, const FT_Vector* to) {
        code.push_back(op);
        if (control) Point(control);
        Point(to);
        lastX = double(to->x);
        lastY = double(to->y);
    }
};

int MoveTo(const FT_Vector* to, void* user) {
    static_cast<Builder*>(user)->Segment(kOpMove, nullptr, to);
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    static_cast<Builder*>(user)->Segment(kOpLine, nullptr, to);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<Builder*>(user)->Segment(kOpCurve, control, to);
    return 0;
}

// Cubic segments (only in PostScript-flavoured fonts) become two quadratic
// ones split at the middle, which is close enough at text sizes.
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Builder* b = static_cast<Builder*>(user);
    double p0x = b->lastX, p0y = b->lastY;
    auto mid = [](double a, double c) { return (a + c) / 2.0; };
    double abx = mid(p0x, c1->x), aby = mid(p0y, c1->y);
    double bcx = mid(c1->x, c2->x), bcy = mid(c1->y, c2->y);
    double cdx = mid(c2->x, to->x), cdy = mid(c2->y, to->y);
    double abcx = mid(abx, bcx), abcy = mid(aby, bcy);
    double bcdx = mid(bcx, cdx), bcdy = mid(bcy, cdy);
    double mx = mid(abcx, bcdx), my = mid(abcy, bcdy);
    // Quadratic control of each half: where its two end tangents meet,
    // approximated by the usual (3(c1 + c2) - (p0 + p3)) / 4 per half.
    FT_Vector k1, m, k2;
    k1.x = FT_Pos(std::lround((3.0 * (abx + abcx) - (p0x + mx)) / 4.0));
    k1.y = FT_Pos(std::lround((3.0 * (aby + abcy) - (p0y + my)) / 4.0));
    m.x = FT_Pos(std::lround(mx));
    m.y = FT_Pos(std::lround(my));
    k2.x = FT_Pos(std::lround((3.0 * (bcdx + cdx) - (mx + to->x)) / 4.0));
    k2.y = FT_Pos(std::lround((3.0 * (bcdy + cdy) - (my + to->y)) / 4.0));
    ConicTo(&k1, &m, user);
    ConicTo(&k2, to, user);
    return 0;
}

typedef TMvecWriterGlyph Glyph;

bool BuildGlyph(FT_Face face, uint32_t code, double scale, Glyph* out, std::string* error) {
    out->code = code;
    out->minX = out->maxX = out->minY = out->maxY = out->advance = 0;
    out->program.clear();
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 && IsInvisibleFormat(code)) {
        out->program.push_back(kOpEnd);
        return true;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        *error = "cannot load an outline for U+" + std::to_string(code);
        return false;
    }
    Builder b;
    b.scale = scale;
    FT_Outline* outline = &face->glyph->outline;
    // A few symbols (the per-ten-thousand sign) are wider than the 16-bit
    // coordinates reach; they are narrowed to fit rather than cut.
    FT_BBox box = {0, 0, 0, 0};
    if (outline->n_points > 0) FT_Outline_Get_BBox(outline, &box);
    double widest = std::max({double(face->glyph->metrics.horiAdvance), double(box.xMax), -double(box.xMin)});
    double limit = 32000.0 / (scale * 128.0);
    if (widest > limit) b.squeeze = limit / widest;
    out->advance = b.CoordX(double(face->glyph->metrics.horiAdvance));
    if (outline->n_points > 0) {
        b.code.push_back(kOpFill0);
        b.code.push_back(1);
        const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};  // no shift, no delta
        if (FT_Outline_Decompose(outline, &funcs, &b) != 0) {
            *error = "cannot decompose the outline of U+" + std::to_string(code);
            return false;
        }
        out->minX = b.CoordX(double(box.xMin));
        out->maxX = b.CoordX(double(box.xMax));
        out->minY = b.Coord(-double(box.yMax));
        out->maxY = b.Coord(-double(box.yMin));
    }
    b.code.push_back(kOpEnd);
    if (b.clipped) {
        *error = "U+" + std::to_string(code) + " does not fit the 16-bit coordinates";
        return false;
    }
    out->program.swap(b.code);
    return true;
}

// Writes through a temporary file renamed over the target, so an interrupted
// build never leaves half a font behind.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

std::string CppSource(const std::vector<uint8_t>& image, const std::string& symbol) {
    std::string s;
    s += "// Generated by tools/mvecgen from a free outline font; do not edit.\n";
    s += "// The font's licence is in the file \"copyright\" beside this one.\n\n";
    s += "extern const unsigned char " + symbol + "[];\n";
    s += "extern const unsigned int " + symbol + "_size;\n\n";
    s += "const unsigned int " + symbol + "_size = " + std::to_string(image.size()) + "u;\n";
    s += "alignas(4) const unsigned char " + symbol + "[] = {\n";
    char buf[8];
    for (size_t i = 0; i < image.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%u,", unsigned(image[i]));
        s += buf;
        if (i % 24 == 23) s += '\n';
    }
    s += "\n};\n";
    return s;
}

int Usage() {
    std::fprintf(stderr, "usage: mvecgen --font FILE [--mvec OUT] [--cpp OUT --symbol NAME]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fontPath, mvecPath, cppPath, symbol;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--font")
            fontPath = argv[++i];
        else if (a == "--mvec")
            mvecPath = argv[++i];
        else if (a == "--cpp")
            cppPath = argv[++i];
        else if (a == "--symbol")
            symbol = argv[++i];
        else
            return Usage();
    }
    if (fontPath.empty() || (mvecPath.empty() && cppPath.empty()) || (!cppPath.empty() && symbol.empty()))
        return Usage();

    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "mvecgen: cannot start FreeType\n");
        return 1;
    }
    FT_Face face;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "mvecgen: cannot open the font %s\n", fontPath.c_str());
        FT_Done_FreeType(library);
        return 1;
    }

    int rc = 0;
    std::vector<Glyph> glyphs;
    std::string error;
    FT_UInt wIndex = FT_Get_Char_Index(face, 'W');
    if (wIndex == 0 || FT_Load_Glyph(face, wIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        error = "the font has no \"W\" to take the scale from";
    } else {
        FT_BBox box;
        FT_Outline_Get_BBox(&face->glyph->outline, &box);
        if (box.yMax <= 0) {
            error = "the font's \"W\" has no ink above the baseline";
        } else {
            double scale = kWAscent / double(box.yMax);
            for (const Range& r : kRanges) {
                for (uint32_t c = r.first; c <= r.last && error.empty(); ++c) {
                    Glyph g;
                    if (BuildGlyph(face, c, scale, &g, &error)) glyphs.push_back(std::move(g));
                }
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!error.empty()) {
        std::fprintf(stderr, "mvecgen: %s: %s\n", fontPath.c_str(), error.c_str());
        return 1;
    }

    std::vector<uint8_t> image = BuildMvecImage(glyphs);
    std::string bytes(image.begin(), image.end());
    if (!mvecPath.empty() && !WriteFile(mvecPath, bytes)) {
        std::fprintf(stderr, "mvecgen: cannot write %s\n", mvecPath.c_str());
        rc = 1;
    }
    if (!cppPath.empty() && !WriteFile(cppPath, CppSource(image, symbol))) {
        std::fprintf(stderr, "mvecgen: cannot write %s\n", cppPath.c_str());
        rc = 1;
    }
    return rc;
}

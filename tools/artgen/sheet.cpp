// Sheet descriptions (data-src/README.md has the whole format):
//
//   return {
//     placeholder = false,
//     parts = { cup = { file = "art-parts/cup.svg", pivot = { 20, 30 } } },
//     frames = {
//       { name = "full", box = { -24, -40, 24, 8 },
//         draw = { { "cup", x = 0, y = 0, rotate = 0, scale = 1, alpha = 1 } },
//         anchors = { top = { 0, -36 } } },
//     },
//     states = { { "idle", frames = { "full" }, delay = 100, loop = true } },
//     script = [[ function Extra() ... end ]],
//     contract = { frames = 1, anchors = { "top" } },
//   }
//
// A frame's box is given in the rig's coordinates, whose origin is the
// registration point; parts and anchors use the same coordinates, so the
// frame rectangle, the registration point and the anchors all follow from
// one geometry.
#include "sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "core/files/xmlnode.h"
#include "luadesc.h"
#include "svgrender.h"

namespace {

// Parts are copied into the map, and the shared pointer lets the copies use one parsed picture.
// The pivot is in the picture's own coordinates and is the point that lands on a placement's x and
// y.
struct Part {
    std::shared_ptr<SvgPicture> picture;
    double pivotX = 0, pivotY = 0;
};

// One use of a part in a frame, in rig coordinates, with rotate in degrees. Placements are drawn
// in list order, so later ones cover earlier ones.
struct Placement {
    std::string part;
    double x = 0, y = 0, rotate = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

struct Anchor {
    std::string name;
    double x = 0, y = 0;
};

// ReadFrames fills everything except sheetX and sheetY, which Pack sets. hasAlpha tells an alpha
// of 1 that was written down from one that was left out, since the attribute goes into the XML
// only when it was given.
struct Frame {
    std::string name;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box in rig coordinates
    double alpha = 1;
    bool hasAlpha = false;
    std::vector<Placement> draw;
    std::vector<Anchor> anchors;
    // Placed in the sheet:
    int sheetX = 0, sheetY = 0, width = 0, height = 0, regX = 0, regY = 0;
};

struct State {
    std::string name;
    std::vector<int> frames;  // 1-based, as the animation library counts
    int delay = 60;
    bool loop = false;
};

// "out/cup.xml" gives "cup". Without a slash, find_last_of returns npos and adding 1 wraps to 0,
// so the whole string is kept; without a dot, nothing is cut off.
std::string Stem(const std::string& path) {
    std::string file = path.substr(path.find_last_of('/') + 1);
    return file.substr(0, file.find_last_of('.'));
}

// Builds the place named in error messages, counting from 1 as Lua does: Where("frames", 2) is
// "frames[2]".
std::string Where(const char* list, int i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Fills the map from the optional parts table and leaves it empty when there is none. A successful
// PushTable leaves the table on the Lua stack, so each one is matched by a pop to keep the
// caller's indices valid.
void ReadParts(LuaDesc& d, int desc, std::map<std::string, Part>* parts) {
    lua_State* L = d.L();
    if (!d.PushTable(desc, "parts", "description")) return;
    const int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
        const int p = lua_gettop(L);
        // The key's type is tested before lua_tostring is called on it, because that call turns a
        // number key into a string in place, which would confuse the next lua_next.
        if (lua_type(L, -2) != LUA_TSTRING || !lua_istable(L, p))
            throw LuaDescError("parts: name = { ... } entries");
        const std::string name = lua_tostring(L, -2);
        const std::string where = "parts." + name;
        std::string text, label;
        // A file wins over inline svg text when both are given. The label goes to SvgPicture with
        // the text, so it is either the file's name or the place in the description.
        if (d.Has(p, "file")) {
            label = d.String(p, "file", where);
            text = d.ReadRelative(label);
        } else {
            text = d.String(p, "svg", where);
            label = where;
        }
        Part part;
        part.picture = std::make_shared<SvgPicture>(text, label);
        if (d.PushTable(p, "pivot", where)) {
            part.pivotX = d.At(lua_gettop(L), 1, where + ".pivot");
            part.pivotY = d.At(lua_gettop(L), 2, where + ".pivot");
            lua_pop(L, 1);
        }
        (*parts)[name] = part;
        // Pops the value but leaves the key, which lua_next needs to find the next entry.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Reads the frames in list order, which gives them their numbers. It needs the parts first,
// because each placement is checked against them unless the sheet is a placeholder.
std::vector<Frame> ReadFrames(LuaDesc& d, int desc, const std::map<std::string, Part>& parts,
                              bool placeholder) {
    lua_State* L = d.L();
    std::vector<Frame> frames;
    if (!d.PushTable(desc, "frames", "description"))
        throw LuaDescError("description.frames: a table is needed");
    const int list = lua_gettop(L);
    const int count = static_cast<int>(lua_objlen(L, list));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, list, i);
        const int f = lua_gettop(L);
        const std::string where = Where("frames", i);
        if (!lua_istable(L, f)) throw LuaDescError(where + ": a table is needed");
        Frame frame;
        frame.name = d.String(f, "name", "frame" + std::to_string(i), where);
        if (!d.PushTable(f, "box", where)) throw LuaDescError(where + ".box: a table is needed");
        const int box = lua_gettop(L);
        frame.x0 = d.At(box, 1, where + ".box");
        frame.y0 = d.At(box, 2, where + ".box");
        frame.x1 = d.At(box, 3, where + ".box");
        frame.y1 = d.At(box, 4, where + ".box");
        lua_pop(L, 1);
        // Equal edges are accepted, so a frame may have no width or height.
        if (frame.x1 < frame.x0 || frame.y1 < frame.y0)
            throw LuaDescError(where + ".box: right/bottom before left/top");
        if (d.Has(f, "alpha")) {
            frame.alpha = d.Number(f, "alpha", where);
            frame.hasAlpha = true;
        }
        if (d.PushTable(f, "draw", where)) {
            const int dl = lua_gettop(L);
            const int n = static_cast<int>(lua_objlen(L, dl));
            for (int k = 1; k <= n; ++k) {
                lua_rawgeti(L, dl, k);
                const int pl = lua_gettop(L);
                const std::string pw = where + Where(".draw", k);
                if (!lua_istable(L, pl)) throw LuaDescError(pw + ": a table is needed");
                Placement placement;
                lua_rawgeti(L, pl, 1);
                if (lua_type(L, -1) != LUA_TSTRING) throw LuaDescError(pw + "[1]: the part's name is needed");
                placement.part = lua_tostring(L, -1);
                lua_pop(L, 1);
                // For a placeholder the parts were not loaded, so their names cannot be checked.
                // Otherwise this test is what lets DrawFrame look parts up with at() without
                // failing.
                if (!placeholder && !parts.count(placement.part))
                    throw LuaDescError(pw + ": no part named \"" + placement.part + "\"");
                placement.x = d.Number(pl, "x", 0, pw);
                placement.y = d.Number(pl, "y", 0, pw);
                placement.rotate = d.Number(pl, "rotate", 0, pw);
                // The common scale is only the default for each axis: scale = 2 with sx = -1 gives
                // -1 across and 2 down, a mirrored part at double height.
                const double scale = d.Number(pl, "scale", 1, pw);
                placement.scaleX = d.Number(pl, "sx", scale, pw);
                placement.scaleY = d.Number(pl, "sy", scale, pw);
                placement.alpha = d.Number(pl, "alpha", 1, pw);
                frame.draw.push_back(placement);
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        if (d.PushTable(f, "anchors", where)) {
            const int al = lua_gettop(L);
            lua_pushnil(L);
            while (lua_next(L, al) != 0) {
                if (lua_type(L, -2) != LUA_TSTRING || !lua_istable(L, -1))
                    throw LuaDescError(where + ".anchors: name = { x, y } entries");
                Anchor a;
                a.name = lua_tostring(L, -2);
                a.x = d.At(lua_gettop(L), 1, where + ".anchors." + a.name);
                a.y = d.At(lua_gettop(L), 2, where + ".anchors." + a.name);
                frame.anchors.push_back(a);
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
            // lua_next's order is the table's; the file's must not depend on it.
            std::sort(frame.anchors.begin(), frame.anchors.end(),
                      [](const Anchor& a, const Anchor& b) { return a.name < b.name; });
        }
        // The box { -24, -40, 24, 8 } gives a frame of 48 by 48 with its registration point at 24,
        // 40 from the top left corner.
        frame.width = static_cast<int>(std::lround(frame.x1 - frame.x0));
        frame.height = static_cast<int>(std::lround(frame.y1 - frame.y0));
        frame.regX = static_cast<int>(std::lround(-frame.x0));
        frame.regY = static_cast<int>(std::lround(-frame.y0));
        // This catches a frame that is too large by itself and can name it. A frame of exactly
        // kMaxSide passes here, but with padding around it Pack finds no room and throws.
        if (frame.width > kMaxSide || frame.height > kMaxSide)
            throw LuaDescError(where + ": larger than the sheet");
        frames.push_back(frame);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (frames.empty()) throw LuaDescError("description.frames: at least one frame is needed");
    return frames;
}

// Turns a frame reference at the given stack index into a number counted from 1. A fraction is cut
// off, so 2.7 means frame 2. If two frames share a name, the first is taken. lua_type is used
// because lua_isnumber would also accept the string "2", which here is a name.
int FrameNumber(lua_State* L, int index, const std::vector<Frame>& frames, const std::string& where) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        const int n = static_cast<int>(lua_tonumber(L, index));
        if (n < 1 || n > static_cast<int>(frames.size()))
            throw LuaDescError(where + ": no frame " + std::to_string(n));
        return n;
    }
    if (lua_type(L, index) == LUA_TSTRING) {
        const std::string name = lua_tostring(L, index);
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].name == name) return static_cast<int>(i) + 1;
        throw LuaDescError(where + ": no frame named \"" + name + "\"");
    }
    throw LuaDescError(where + ": a frame number or name is needed");
}

// A description without states gives an empty list, and StateScript then adds nothing. The frames
// must have been read already, since states refer to them by number or name.
std::vector<State> ReadStates(LuaDesc& d, int desc, const std::vector<Frame>& frames) {
    lua_State* L = d.L();
    std::vector<State> states;
    if (!d.PushTable(desc, "states", "description")) return states;
    const int list = lua_gettop(L);
    const int count = static_cast<int>(lua_objlen(L, list));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, list, i);
        const int s = lua_gettop(L);
        const std::string where = Where("states", i);
        if (!lua_istable(L, s)) throw LuaDescError(where + ": a table is needed");
        State state;
        lua_rawgeti(L, s, 1);
        if (lua_type(L, -1) != LUA_TSTRING) throw LuaDescError(where + "[1]: the state's name is needed");
        state.name = lua_tostring(L, -1);
        lua_pop(L, 1);
        // The name is pasted into generated Lua source as a function name, so only letters, digits
        // and underscores may pass, with no digit in front. A reserved word such as "end" gets
        // through here and is stopped when MakeSheet compiles the script. The casts are needed
        // because these functions are undefined for negative char values.
        bool identifier = !state.name.empty() && !std::isdigit(static_cast<unsigned char>(state.name[0]));
        for (char c : state.name)
            identifier = identifier && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!identifier) throw LuaDescError(where + ": \"" + state.name + "\" is not a Lua name");
        state.delay = static_cast<int>(d.Number(s, "delay", 60, where));
        state.loop = d.Bool(s, "loop", false, where);
        if (!d.PushTable(s, "frames", where)) throw LuaDescError(where + ".frames: a table is needed");
        const int fl = lua_gettop(L);
        const int n = static_cast<int>(lua_objlen(L, fl));
        for (int k = 1; k <= n; ++k) {
            lua_rawgeti(L, fl, k);
            state.frames.push_back(FrameNumber(L, lua_gettop(L), frames, where + Where(".frames", k)));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (state.frames.empty()) throw LuaDescError(where + ".frames: at least one frame is needed");
        states.push_back(state);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return states;
}

// One function per state; the first state is also DoAnim, the function
// sprites play by default.
std::string StateScript(const std::vector<State>& states) {
    std::string script;
    for (const State& s : states) {
        std::string list;
        // Frames 1, 2 and 3 become "1,2,3", with the comma added only once the list has something
        // in it.
        for (int f : s.frames) list += (list.empty() ? "" : ",") + std::to_string(f);
        script += "function " + s.name + "()\n    delay(" + std::to_string(s.delay) + ");\n";
        // A looping state never returns from its function; the others play their frames once and
        // end.
        if (s.loop)
            script += "    while true do\n        frames{" + list + "};\n    end\n";
        else
            script += "    frames{" + list + "};\n";
        script += "end\n";
    }
    // The alias comes after the functions, because it copies the value the name has at that
    // moment. A first state already called DoAnim needs none.
    if (!states.empty() && states[0].name != "DoAnim") script += "DoAnim = " + states[0].name + ";\n";
    return script;
}

// Shelf packing: frames sorted by height, rows filled left to right;
// every frame keeps `padding` transparent pixels around it so filtering
// never reads a neighbour. The sheet starts about square and is widened
// (up to the largest side) until its height fits as well.
bool PackInto(const std::vector<Frame*>& order, int padding, int width, int* usedW, int* usedH) {
    // x and y are the next free corner. With padding 2 and width 100, a frame 48 wide goes to x =
    // 2 and moves x to 52. A second one would need 52 + 48 + 2 = 102, so it starts a new row.
    int x = padding, y = padding, rowH = 0, widest = 0;
    for (Frame* f : order) {
        // The second condition lets the first frame of a row stay even when it is too wide, so no
        // empty row is opened for it. The size test at the end then decides whether the result is
        // usable.
        if (x + f->width + padding > width && x > padding) {
            x = padding;
            y += rowH + padding;
            rowH = 0;
        }
        f->sheetX = x;
        f->sheetY = y;
        x += f->width + padding;
        // x already includes the padding after the frame, so the widest row has its right margin
        // counted.
        widest = std::max(widest, x);
        rowH = std::max(rowH, f->height);
    }
    *usedW = std::max(widest, 1);
    *usedH = std::max(y + rowH + padding, 1);
    return *usedW <= kMaxSide && *usedH <= kMaxSide;
}

// Sets each frame's place in the sheet and returns the sheet's size. Only the list of pointers is
// sorted; the frames keep their order, because states and the XML number them by it. The vector
// must not grow while these pointers are in use.
void Pack(std::vector<Frame>& frames, int padding, int* sheetW, int* sheetH) {
    std::vector<Frame*> order;
    double area = 0;
    int widest = 0;
    for (Frame& f : frames) {
        order.push_back(&f);
        area += double(f.width + padding) * double(f.height + padding);
        widest = std::max(widest, f.width + 2 * padding);
    }
    // A stable sort keeps frames of equal height in the order of the description, so the same
    // input gives the same sheet.
    std::stable_sort(order.begin(), order.end(),
                     [](const Frame* a, const Frame* b) { return a->height > b->height; });
    // Four frames of 48 by 48 with padding 2 cover 4 * 50 * 50 = 10000, so the first try is 100
    // pixels wide. A frame wider than that root raises the start to its own width plus both
    // margins.
    int width = std::min(kMaxSide, std::max(widest, static_cast<int>(std::ceil(std::sqrt(area)))));
    while (!PackInto(order, padding, width, sheetW, sheetH)) {
        if (width >= kMaxSide)
            throw LuaDescError("the frames do not fit in a sheet of " + std::to_string(kMaxSide) +
                               " pixels a side");
        // Grows by a quarter, so 100 becomes 126; the added 1 guarantees progress at small widths.
        // The cap means that the largest width is tried once before the error above is thrown.
        width = std::min(kMaxSide, width + width / 4 + 1);
    }
}

void Hue(int i, double* r, double* g, double* b) {
    // A few calm colours of the game's palette, one per frame in turn.
    static const double palette[][3] = {{0.83, 0.69, 0.52}, {0.62, 0.78, 0.86}, {0.80, 0.62, 0.66},
                                        {0.68, 0.80, 0.62}, {0.86, 0.80, 0.56}, {0.72, 0.66, 0.84}};
    // The 6 must match the number of rows in the palette. The seventh frame gets the first colour
    // again.
    const double* c = palette[i % 6];
    *r = c[0];
    *g = c[1];
    *b = c[2];
}

void DrawPlaceholder(cairo_t* cr, const Frame& f, int index) {
    double r, g, b;
    Hue(index, &r, &g, &b);
    // A line one pixel wide is centred on its path, so the half-pixel inset makes the outline fill
    // whole pixels and stay inside the frame.
    cairo_rectangle(cr, 0.5, 0.5, f.width - 1.0, f.height - 1.0);
    cairo_set_source_rgba(cr, r, g, b, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, r * 0.45, g * 0.45, b * 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The registration point as a cross, each anchor as a ring.
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.1);
    cairo_move_to(cr, f.regX - 4 + 0.5, f.regY + 0.5);
    cairo_line_to(cr, f.regX + 4 + 0.5, f.regY + 0.5);
    cairo_move_to(cr, f.regX + 0.5, f.regY - 4 + 0.5);
    cairo_line_to(cr, f.regX + 0.5, f.regY + 4 + 0.5);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (const Anchor& a : f.anchors) {
        // Anchors are in rig coordinates, so the box corner is subtracted: with x0 = -24, an
        // anchor at x = 0 is drawn 24 pixels from the left edge.
        cairo_arc(cr, a.x - f.x0, a.y - f.y0, 2.5, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // A quarter of the height, held between 6 and 12: a frame 32 high gets size 8.
    const double size = std::max(6.0, std::min(12.0, f.height / 4.0));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, f.name.c_str(), &ext);
    // A name that is too long is shrunk to leave 2 pixels free at each side; a short one is not
    // enlarged.
    double scale = ext.width > f.width - 4 ? (f.width - 4) / ext.width : 1.0;
    cairo_save(cr);
    cairo_translate(cr, f.width / 2.0, f.height / 2.0);
    cairo_scale(cr, scale, scale);
    // The bearings are where the ink starts relative to the text origin; subtracting them centres
    // the visible letters.
    cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, f.name.c_str());
    cairo_restore(cr);
}

void DrawFrame(cairo_t* cr, const Frame& f, const std::map<std::string, Part>& parts) {
    // The clip keeps a part that reaches beyond the box from painting over neighbouring frames. It
    // stays in force on return, so the caller must wrap this call in a save and restore.
    cairo_rectangle(cr, 0, 0, f.width, f.height);
    cairo_clip(cr);
    cairo_translate(cr, -f.x0, -f.y0);
    for (const Placement& p : f.draw) {
        const Part& part = parts.at(p.part);
        cairo_save(cr);
        // Cairo applies the last transform to the drawing first: the pivot moves to the origin,
        // then come scale, rotation and the shift to x, y. With pivot 20, 30, scale 2 and a
        // placement at 5, 0, the part's point 21, 30 becomes 1, 0, then 2, 0 and lands at 7, 0.
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, p.rotate * M_PI / 180.0);
        cairo_scale(cr, p.scaleX, p.scaleY);
        cairo_translate(cr, -part.pivotX, -part.pivotY);
        // The part is first drawn whole into a group and then faded once. Fading its shapes one by
        // one would let overlapping ones show through each other.
        if (p.alpha < 1.0) cairo_push_group(cr);
        part.picture->Draw(cr);
        if (p.alpha < 1.0) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, p.alpha);
        }
        cairo_restore(cr);
    }
}

// The leading space lets attributes be joined directly after a tag name or one another. Values go
// through xmlSafeString before they are put between the quotes.
std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + xmlSafeString(value.c_str()).c_str() + "\"";
}

std::string Attr(const char* name, int value) { return Attr(name, std::to_string(value)); }

// "%g" writes 0.5 as "0.5" and 1 as "1", where std::to_string would add trailing zeros. It keeps
// six significant digits.
std::string FormatNumber(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

// Reads and checks the whole description before anything is drawn, then writes the PNG and after
// it the XML. A bad description therefore leaves existing outputs alone. The XML path must end in
// a four-character extension, which main checks. The description table stays on the Lua stack
// until the end, because the name and script are read from it late.
void MakeSheet(LuaDesc& d, const std::string& descPath, const std::string& xmlPath,
               const std::string& source) {
    lua_State* L = d.L();
    d.Load(descPath);
    const int desc = lua_gettop(L);
    const bool placeholder = d.Bool(desc, "placeholder", false, "description");
    const int padding = static_cast<int>(d.Number(desc, "padding", 2, "description"));
    std::map<std::string, Part> parts;
    if (!placeholder) ReadParts(d, desc, &parts);
    std::vector<Frame> frames = ReadFrames(d, desc, parts, placeholder);
    const std::vector<State> states = ReadStates(d, desc, frames);
    // The description's own script follows the state functions, so a function of the same name in
    // it replaces the generated one.
    std::string script = StateScript(states) + d.String(desc, "script", "", "description");

    // The script runs in the sprites' Lua states: it must at least compile.
    if (!script.empty()) {
        // Loading compiles the text without running it. It leaves either the compiled chunk or the
        // error message on the stack; the pop below removes the chunk so that the description is
        // on top again.
        if (luaL_loadbuffer(L, script.data(), script.size(), "=script") != 0)
            throw LuaDescError(descPath + ": the animation script does not compile: " + lua_tostring(L, -1));
        lua_pop(L, 1);
    }

    int sheetW = 0, sheetH = 0;
    Pack(frames, padding, &sheetW, &sheetH);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(surface);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Each frame gets its own saved state. Without the restore, the shifts would add up and
        // DrawFrame's clip would cut away the frames that follow.
        cairo_save(cr);
        cairo_translate(cr, frames[i].sheetX, frames[i].sheetY);
        if (placeholder)
            DrawPlaceholder(cr, frames[i], static_cast<int>(i));
        else
            DrawFrame(cr, frames[i], parts);
        cairo_restore(cr);
    }
    // A cairo context keeps its first error and ignores later drawing, so one check after the loop
    // covers all frames. It must be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    const std::string pngPath = xmlPath.substr(0, xmlPath.size() - 4) + ".png";
    try {
        if (status != CAIRO_STATUS_SUCCESS)
            throw LuaDescError(std::string("cairo: ") + cairo_status_to_string(status));
        WritePng(surface, pngPath);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);

    const std::string name = d.String(desc, "name", Stem(xmlPath), "description");
    // The "placeholder:" prefix is the text that the contact sheet searches for when it leaves
    // unfinished art out.
    std::string xml = "<sequence" + Attr("name", name) +
                      Attr("source", (placeholder ? "placeholder:" : "") + source) + ">\n";
    xml += "  <img" + Attr("name", Stem(xmlPath) + ".png") + Attr("w", sheetW) + Attr("h", sheetH) + "/>\n";
    xml += "  <framelist>\n";
    for (const Frame& f : frames) {
        xml += "    <frame" + Attr("name", f.name) + Attr("x", f.sheetX) + Attr("y", f.sheetY) +
               Attr("w", f.width) + Attr("h", f.height) + Attr("regx", f.regX) + Attr("regy", f.regY);
        if (f.hasAlpha) xml += Attr("alpha", FormatNumber(f.alpha));
        if (f.anchors.empty()) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n";
        for (const Anchor& a : f.anchors)
            // Relative to the registration point, as described: a child
            // attached to the anchor is placed at this offset from its
            // parent's origin (mirrored with the parent).
            xml += "      <anchor" + Attr("name", a.name) + Attr("x", static_cast<int>(std::lround(a.x))) +
                   Attr("y", static_cast<int>(std::lround(a.y))) + "/>\n";
        xml += "    </frame>\n";
    }
    xml += "  </framelist>\n";
    // Element content is read as words joined by single spaces, which
    // would join a script's lines; the attribute keeps them.
    if (!script.empty()) xml += "  <script" + Attr("luascript", script) + "/>\n";
    xml += "</sequence>\n";
    lua_pop(L, 1);
    // Written last, so the XML is not replaced when drawing or writing the PNG has failed.
    WriteWholeFile(xmlPath, xml);
}

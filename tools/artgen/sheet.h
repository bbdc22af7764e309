#ifndef GK_TOOLS_ARTGEN_SHEET_H
#define GK_TOOLS_ARTGEN_SHEET_H

#include <string>
#include <vector>

class LuaDesc;

// Makes one animation from its Lua description: the frames are drawn from
// SVG parts (or as labelled placeholder boxes), packed into one sheet PNG
// beside `xmlPath` (same stem), and the animation XML is written with the
// frame rectangles, registration points and anchors taken from the same
// geometry that placed the parts. `source` is written into the sequence's
// source attribute (prefixed "placeholder:" in placeholder mode).
// Throws LuaDescError on a bad description.
void MakeSheet(LuaDesc& desc, const std::string& descPath, const std::string& xmlPath,
               const std::string& source);

#endif  // GK_TOOLS_ARTGEN_SHEET_H

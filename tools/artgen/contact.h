#ifndef GK_TOOLS_ARTGEN_CONTACT_H
#define GK_TOOLS_ARTGEN_CONTACT_H

#include <string>

// Writes a contact sheet of every PNG below `root`: one labelled cell each,
// over a checkerboard so transparency shows, large pictures scaled down to
// the cell. With `finalOnly`, sheets whose animation XML marks them as
// placeholders are left out. Throws LuaDescError on failure.
void MakeContactSheet(const std::string& root, const std::string& outPath, bool finalOnly);

#endif  // GK_TOOLS_ARTGEN_CONTACT_H

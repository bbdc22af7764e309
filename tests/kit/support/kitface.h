// Puts the kit's face, as the build made it, into a test's data tree as
// "fonts/myriad_pro.mvec" and rescans the tree.
#ifndef GK_TESTS_KIT_SUPPORT_KITFACE_H
#define GK_TESTS_KIT_SUPPORT_KITFACE_H

#include "gklib/support/datatree.h"

// False when the build's face cannot be read.
bool CopyKitFace(const TestDataTree& tree);

#endif  // GK_TESTS_KIT_SUPPORT_KITFACE_H

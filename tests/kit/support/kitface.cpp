/*
 * Copies the built font byte for byte into a test's data tree, then rescans so that the new file
 * is found.
 */
#include "kit/support/kitface.h"

#include <fstream>
#include <sstream>
#include <string>

bool CopyKitFace(const TestDataTree& tree) {
    std::ifstream face(std::string(GK_DATA_DIR) + "/assets/fonts/myriad_pro.mvec", std::ios::binary);
    if (!face.good()) {
        return false;
    }
    std::stringstream bytes;
    bytes << face.rdbuf();
    tree.Write("assets/fonts/myriad_pro.mvec", bytes.str());
    tree.Scan();
    return true;
}

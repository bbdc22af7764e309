/*
 * Judges a grabbed picture by how much of a rectangle has a given colour. AllHold and Failures
 * both go through Holds, which measures with Share at its default tolerance, so the yes-or-no
 * answer and the report agree on each check.
 */
#include "e2e/support/screenshot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gklib/support/imagewriter.h"

uint32_t TScreenShot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
}

double TScreenShot::Share(int left, int top, int right, int bottom, uint32_t rgb, int tolerance) const {
    long inside = 0, matching = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Points outside the picture are left out of both counts: a rectangle 10 wide with 4
            // columns outside is judged on the other 6.
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            ++inside;
            matching += NearColour(At(x, y), rgb, tolerance) ? 1 : 0;
        }
    }
    // A rectangle wholly outside gives 0.0, which fails Mostly but satisfies Hardly.
    return inside ? static_cast<double>(matching) / inside : 0.0;
}

bool TScreenShot::SavePng(const std::string& path) const {
    if (Empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out << MakeRgbaPng(width, height, pixels);
    return static_cast<bool>(out);
}

bool NearColour(uint32_t a, uint32_t b, int tolerance) {
    // Shifts 0, 8 and 16 visit blue, green and red; alpha is not compared.
    for (int shift = 0; shift < 24; shift += 8) {
        const int x = static_cast<int>((a >> shift) & 0xFF);
        const int y = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(x - y) > tolerance) return false;
    }
    return true;
}

TShareCheck Mostly(const std::string& what, int left, int top, int right, int bottom, uint32_t rgb,
                   double atLeast) {
    return TShareCheck{what, left, top, right, bottom, rgb, atLeast, 1.0};
}

TShareCheck Hardly(const std::string& what, int left, int top, int right, int bottom, uint32_t rgb) {
    return TShareCheck{what, left, top, right, bottom, rgb, 0.0, 0.01};
}

namespace {

bool Holds(const TScreenShot& shot, const TShareCheck& check, double* share) {
    *share = shot.Share(check.left, check.top, check.right, check.bottom, check.rgb);
    return *share >= check.atLeast && *share <= check.atMost;
}

}  // namespace

bool AllHold(const TScreenShot& shot, const std::vector<TShareCheck>& checks) {
    double share = 0;
    for (const TShareCheck& check : checks) {
        if (!Holds(shot, check, &share)) return false;
    }
    // Without this an empty picture would pass a list made of Hardly checks alone, or an empty
    // list.
    return !shot.Empty();
}

std::string Failures(const TScreenShot& shot, const std::vector<TShareCheck>& checks) {
    std::ostringstream out;
    // Named separately for the same reason: Hardly checks raise no line for an empty picture.
    if (shot.Empty()) out << "no picture\n";
    double share = 0;
    for (const TShareCheck& check : checks) {
        if (Holds(shot, check, &share)) continue;
        out << check.what << ": (" << check.left << ", " << check.top << ")-(" << check.right << ", "
            << check.bottom << ") has " << share << " of colour " << std::hex << check.rgb << std::dec
            << ", wanted " << check.atLeast << " to " << check.atMost << "\n";
    }
    return out.str();
}

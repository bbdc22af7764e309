// TScreenShot: pixels grabbed from the X server (0xAARRGGBB, alpha 255,
// top row first), with the comparisons end-to-end tests make: colours
// within a tolerance, the share of a rectangle that has a colour, and a
// PNG of the picture to look at when a check fails.
#ifndef GK_TESTS_E2E_SUPPORT_SCREENSHOT_H
#define GK_TESTS_E2E_SUPPORT_SCREENSHOT_H

#include <cstdint>
#include <string>
#include <vector>

struct TScreenShot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool Empty() const { return pixels.empty(); }
    // The pixel, or 0 outside the picture.
    uint32_t At(int x, int y) const;
    // The share (0-1) of the pixels of the rectangle [left, right) x
    // [top, bottom) that lie within `tolerance` of `rgb` in every channel.
    double Share(int left, int top, int right, int bottom, uint32_t rgb, int tolerance = 8) const;
    // Writes the picture as a PNG file; false when it cannot.
    bool SavePng(const std::string& path) const;
};

// Every channel of the two colours differs by at most `tolerance`.
bool NearColour(uint32_t a, uint32_t b, int tolerance);

// One expectation about a picture: the share of the rectangle [left,
// right) x [top, bottom) that has the colour `rgb` (within the default
// tolerance) lies in [atLeast, atMost]. A list of them describes what a
// screen must show, so a test can wait for all of it at once and then say
// which part is wrong.
struct TShareCheck {
    std::string what;
    int left, top, right, bottom;
    uint32_t rgb;
    double atLeast;
    double atMost;
};
// "Mostly this colour" (at least 99 % unless said otherwise) and "hardly
// this colour" (at most 1 %).
TShareCheck Mostly(const std::string& what, int left, int top, int right, int bottom, uint32_t rgb,
                   double atLeast = 0.99);
TShareCheck Hardly(const std::string& what, int left, int top, int right, int bottom, uint32_t rgb);
bool AllHold(const TScreenShot& shot, const std::vector<TShareCheck>& checks);
// One line per check that does not hold, with the share found; empty when
// all hold.
std::string Failures(const TScreenShot& shot, const std::vector<TShareCheck>& checks);

#endif  // GK_TESTS_E2E_SUPPORT_SCREENSHOT_H

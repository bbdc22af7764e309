// A small walk animation used by the animation tests, in both description
// forms: three frames of a 72 x 20 sheet, with inherited registration
// points and transforms, anchors and a script.
#ifndef GK_TESTS_GKLIB_SUPPORT_ANIMFIXTURE_H
#define GK_TESTS_GKLIB_SUPPORT_ANIMFIXTURE_H

#include <cstdint>
#include <string>

class TAnimationData;

// The XML form (sheet "walk.png", no mask).
extern const char* const kWalkXml;

// The ".anm" form of the same frames in a version (0, 1 or 2; alpha only
// from 2 on), with the mask "walkmask.png".
std::string WalkAnm(int version);

// An ".anm" file up to and including its "FRMS" tag.
std::string AnmHeader(int version, const std::string& image, const std::string& mask);

// Little-endian encodings of the ".anm" fields.
std::string Le32(int32_t value);
std::string LeFloat(float value);
std::string AnmText(const std::string& text);

// Checks the three frames of the walk animation (gtest expectations).
void ExpectWalkFrames(const TAnimationData& data);

#endif  // GK_TESTS_GKLIB_SUPPORT_ANIMFIXTURE_H

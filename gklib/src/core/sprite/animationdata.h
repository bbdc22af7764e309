// TAnimationData: the description of a frame animation - which rectangle of
// one sprite sheet each frame shows, where its registration point is, the
// named anchor points it carries, an optional per-frame transform and alpha,
// and the animation's Lua script text. TAnimatedTexture owns one and draws
// its frames; the readers and the ".anm" writer live here so that tools and
// tests can use them without a display.
//
// Two forms describe an animation.
//
// XML: a "sequence" element (attributes name, source) holding
//   "img" (name, mask, regx, regy, w, h), "framelist" with "frame" children
//   (name, x, y, w, h, regx, regy, alpha, xform, and "anchor" children with
//   name, x, y) and an optional "script" (attribute luascript, else its
//   text). A frame without regx takes the previous frame's registration
//   point; one without xform the previous frame's transform; one without
//   alpha has 1.
//
// ".anm", little-endian, integers 32-bit, floats IEEE single, texts a u32
//   length and that many bytes (a length of 0 or with the top bit set: an
//   empty text):
//   "ANIM", u32 (unused), version, sequence name, source,
//   "IMGN", sheet registration x, y, cell width, height,
//     (version 1 only: four unused u32), image, mask,
//   "FRMS", frame count (below 1: none), the frames, each:
//     registration x, y, x, y, width, height, alpha (f32, version 2 and
//     up only), transform a..f (6 x f32, a = -1e7: none), name,
//     anchor count, anchors (x, y, name),
//   optionally "SCRP" and the script text.
//
// Damage: both readers check every count and length against the bytes
// really there. An ".anm" file that ends inside a field, or whose counts or
// text lengths promise more bytes than it holds, is refused as a whole
// ("Animation %s is damaged"); nothing of it is kept.
#ifndef GK_CORE_SPRITE_ANIMATIONDATA_H
#define GK_CORE_SPRITE_ANIMATIONDATA_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/point.h"
#include "core/base/rect.h"
#include "core/base/str.h"

class TFile;
class TXmlNode;

class TAnimationData {
public:
    // The first transform value of a frame without transform.
    static constexpr float kNoTransform = -10000000.0f;
    // The largest ".anm" file read.
    static const std::size_t kMaxAnmSize = 64u * 1024u * 1024u;

    struct TAnchor {
        str name;
        int x = 0;
        int y = 0;
    };

    struct TFrame {
        str name;
        int x = 0, y = 0, width = 0, height = 0;
        int regX = 0, regY = 0;
        std::vector<TAnchor> anchors;
        // Rows (a, b, 0), (c, d, 0), (e, f, 1).
        float transform[6] = {kNoTransform, 0, 0, 0, 0, 0};
        float alpha = 1.0f;

        bool HasTransform() const { return transform[0] != kNoTransform; }
    };

    TAnimationData() = default;

    // Finds the description of `fileName` (the name itself when it exists as
    // a file, else with ".xml", else with ".anm"), parses it by the kind its
    // name contains (".xml" or ".anm" in any letter case) and sets the
    // directory. The file name is kept whatever happens. False when nothing
    // was found or the description was refused.
    bool Load(str fileName);

    // Parses the XML form (the document node, holding "sequence"). Logs with
    // the file name; false when sequence, img, framelist or every frame is
    // missing (the script is read all the same).
    bool ReadXml(const TXmlNode& document);
    // Parses the ".anm" form from memory. A wrong tag fails silently; damage
    // fails with a line. On failure the frames and texts read are dropped.
    bool ReadAnm(const unsigned char* data, std::size_t size);
    bool ReadAnmFile(str name);

    // The ".anm" form (version 2) of this description.
    std::string WriteAnm() const;

    // "function DoAnim()\n    delay(60);\n    frames{1,...,n};\nend\n"; the
    // frames line only when there is at least one frame.
    static str DefaultScript(int frameCount);

    int GetNumFrames() const { return static_cast<int>(mFrames.size()); }
    bool IsFrame(int frame) const { return frame >= 0 && frame < GetNumFrames(); }
    // (0, 0) outside the animation.
    TPoint GetRegistrationPoint(int frame) const;
    // False outside the animation or without an anchor of that exact name
    // (the first match wins); otherwise stores through the non-null pointers.
    bool GetAnchorPoint(int frame, str name, int* x, int* y) const;
    // (-regx, -regy, width - regx, height - regy); zero outside.
    TRect GetBoundingBox(int frame) const;
    // The union of every frame's box, starting with frame 0.
    TRect GetAnimationBoundingBox() const;

    str mSequenceName;
    str mSource;
    str mFileName;
    str mImage;
    str mMask;
    str mDirectory;
    str mScript;
    int mSheetRegX = 0, mSheetRegY = 0, mCellWidth = 0, mCellHeight = 0;
    std::vector<TFrame> mFrames;

private:
    void Clear();
};

// Reads one ".anm" text from a file: a u32 length and that many bytes. A
// length of 0, one with the top bit set, or one beyond the bytes left gives
// an empty text (the last also leaves the file at its end).
str ReadString(TFile* file);

#endif  // GK_CORE_SPRITE_ANIMATIONDATA_H

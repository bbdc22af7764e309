#ifndef GK_CORE_TEXT_TEXTLINE_H
#define GK_CORE_TEXT_TEXTLINE_H

// TTextLine: one laid-out line of a text block.

#include <vector>

#include "core/text/textrun.h"

struct TTextLine {
    int height = 0;     // pixels: the largest size among runs with content, plus the br pad
    int baseline = 0;   // quarter pixels from the line top: the largest run baseline
    int xAnchor = 0;    // pixels
    float xOffset = 0;  // pixels
    std::vector<TTextRun> runs;
};

#endif  // GK_CORE_TEXT_TEXTLINE_H

#include "kit/text/rjustified.h"

#include <vector>

#include "core/render/renderer.h"
#include "core/text/textgraphic.h"
#include "kit/util/rutil.h"

TWindow* RJustifiedDynamicCreate() { return new RJustified; }

const char* const RJustified::kSampleText =
    "Hello this is sample text that I'll be using to justify. This is only a test! Hello this is sample "
    "text that I'll be using to justify. This is only a test!";

RJustified::RJustified() {}

RJustified::~RJustified() {
    TTextGraphic::Destroy(mLeft);
    TTextGraphic::Destroy(mRight);
}

TWindowClassId RJustified::ClassId() { return FactoryId(&RJustifiedDynamicCreate); }

const char* RJustified::GetTypeName() { return "RJustified"; }

bool RJustified::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

void RJustified::PostChildrenInit(TWindowStyle& style) {
    RWindow::PostChildrenInit(style);
    mText = kSampleText;
    const unsigned w = GetWindowWidth();
    const unsigned h = GetWindowHeight();
    const TColor black(0.0f, 0.0f, 0.0f, 1.0f);
    TTextGraphic::Destroy(mLeft);
    TTextGraphic::Destroy(mRight);
    mLeft = TTextGraphic::Create(str(""), w, h, 0, "fonts/myriad_pro.mvec", 15, black);
    mRight = TTextGraphic::Create(str(""), w, h, 2, "fonts/myriad_pro.mvec", 15, black);
    if (!mLeft || !mRight) {
        return;
    }
    const char* text = mText.c_str();
    const int length = static_cast<int>(mText.length());
    // Each line is measured as it grows: summing the characters' own bounds
    // leaves out their side bearings (a space measures 0), and such lines
    // ran past the window with their halves drawn over each other. A line
    // ends before the character that would take it past the window's width
    // (that character starts the next line), or at the last character.
    // Measured on one line of a box too wide to wrap.
    TTextGraphic* ruler = TTextGraphic::Create(str(""), 1u << 20, h, 0, "fonts/myriad_pro.mvec", 15, black);
    auto measure = [ruler](const str& t) {
        ruler->SetText(t);
        TRect bounds;
        ruler->GetTextBounds(&bounds, 1.0f);
        return bounds.right - bounds.left;
    };
    std::vector<str> lines;
    str line = "";
    for (int i = 0; i < length; ++i) {
        const str longer = line + text[i];
        if (line.length() > 0 && measure(longer) > static_cast<int>(w)) {
            lines.push_back(RUtil::Trim(line));
            line = str("") + text[i];
        } else {
            line = longer;
        }
    }
    if (line.length() > 0) {
        lines.push_back(RUtil::Trim(line));
    }
    TTextGraphic::Destroy(ruler);

    str left = "";
    str right = "";
    for (size_t n = 0; n + 1 < lines.size(); ++n) {
        const str& l = lines[n];
        const int middle = static_cast<int>(l.length()) / 2;
        int space = -1;
        for (int i = middle; i < static_cast<int>(l.length()); ++i) {
            if (l[i] == ' ') {
                space = i;
                break;
            }
        }
        if (space < 0) {
            continue;
        }
        left = str::getFormatted("%s<br>%s", left.c_str(), l.substr(0, space).c_str());
        right = str::getFormatted("%s<br>%s", right.c_str(), l.substr(space + 1).c_str());
    }
    if (!lines.empty()) {
        left = str::getFormatted("%s<br>%s", left.c_str(), lines.back().c_str());
    }
    mLeft->SetText(left);
    mRight->SetText(right);
}

void RJustified::Draw() {
    RWindow::Draw();
    if (!mLeft || !mRight) {
        return;
    }
    TBegin2d twoD;
    const TRect rect(0, 0, static_cast<int>(GetWindowWidth()), static_cast<int>(GetWindowHeight()));
    mLeft->Draw(rect, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
    mRight->Draw(rect, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
}

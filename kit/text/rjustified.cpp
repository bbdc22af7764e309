#include "kit/text/rjustified.h"

#include <map>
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
    std::map<char, int> widths;
    for (int i = 0; i < length; ++i) {
        if (widths.count(text[i])) {
            continue;
        }
        mLeft->SetText(str::getFormatted("%c", text[i]));
        TRect bounds;
        mLeft->GetTextBounds(&bounds, 1.0f);
        widths[text[i]] = bounds.right - bounds.left;
    }
    mLeft->SetText(str(""));

    std::vector<str> lines;
    str line = "";
    int sum = 0;
    for (int i = 0; i < length; ++i) {
        line = line + text[i];
        sum += widths[text[i]];
        if (sum > static_cast<int>(w) || i == length - 1) {
            lines.push_back(RUtil::Trim(line));
            line = "";
            sum = 0;
        }
    }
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

/*
 * Sets one alpha on images and texts throughout a tree, passing through windows of other kinds to
 * reach those nested inside them.
 */
#include "kit/transition/ralphaspider.h"

#include "core/ui/image.h"
#include "core/ui/text.h"
#include "kit/util/rutil.h"

bool RAlphaSpider::Process(TWindow* window) {
    if (TImage* image = window->GetCast<TImage>()) {
        image->SetAlpha(mAlpha);
    } else if (TText* text = window->GetCast<TText>()) {
        text->SetAlpha(mAlpha);
    }
    if (!window->GetChildren().empty()) {
        RAlphaSpider children(mAlpha);
        RUtil::ForEachChild(window, &children, false);
    }
    return true;
}

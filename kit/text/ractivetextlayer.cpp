/*
 * Owns a list of texts, drawing them and updating them on each animation tick. Both walks run over
 * a copy of the list and raise mWalking, so texts may be added or cleared meanwhile. Texts removed
 * during a walk are parked in mDisposed and deleted when the outermost walk ends, which lets a
 * text clear the layer from its own Update.
 */
#include "kit/text/ractivetextlayer.h"

#include <algorithm>

#include "kit/text/ractivetext.h"

TWindow* RActiveTextLayerDynamicCreate() { return new RActiveTextLayer; }

RActiveTextLayer::RActiveTextLayer() {}

RActiveTextLayer::~RActiveTextLayer() {
    // At 0, ClearText deletes the texts at once instead of parking them.
    mWalking = 0;
    ClearText();
    for (RActiveText* text : mDisposed) {
        delete text;
    }
}

TWindowClassId RActiveTextLayer::ClassId() { return FactoryId(&RActiveTextLayerDynamicCreate); }

const char* RActiveTextLayer::GetTypeName() { return "RActiveTextLayer"; }

bool RActiveTextLayer::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

void RActiveTextLayer::PostChildrenInit(TWindowStyle& style) {
    RWindow::PostChildrenInit(style);
    StartWindowAnimation(16, true, true, false);
}

void RActiveTextLayer::AdoptText(RActiveText* text) {
    if (text) {
        mTexts.push_back(text);
    }
}

void RActiveTextLayer::ClearText() {
    std::list<RActiveText*> texts;
    // The list is emptied before anything is deleted, so a text's destructor never finds itself
    // still in it.
    texts.swap(mTexts);
    for (RActiveText* text : texts) {
        Dispose(text);
    }
}

void RActiveTextLayer::Dispose(RActiveText* text) {
    if (mWalking > 0) {
        mDisposed.push_back(text);
    } else {
        delete text;
    }
}

void RActiveTextLayer::EndWalk() {
    // Walks can nest; only the one that brings the count back to 0 deletes, as outer walks may
    // still hold the pointers.
    if (--mWalking == 0) {
        std::vector<RActiveText*> disposed;
        disposed.swap(mDisposed);
        for (RActiveText* text : disposed) {
            delete text;
        }
    }
}

bool RActiveTextLayer::Contains(RActiveText* text) const {
    return std::find(mTexts.begin(), mTexts.end(), text) != mTexts.end();
}

void RActiveTextLayer::Draw() {
    RWindow::Draw();
    ++mWalking;
    const std::vector<RActiveText*> texts(mTexts.begin(), mTexts.end());
    for (RActiveText* text : texts) {
        // Comparing addresses is enough: a text disposed of during the walk stays allocated, so no
        // new text can take its address.
        if (Contains(text)) {
            text->Draw();
        }
    }
    EndWalk();
}

bool RActiveTextLayer::OnTaskAnimate() {
    RWindow::OnTaskAnimate();
    ++mWalking;
    // Over a copy: an Update may adopt texts or clear the layer.
    const std::vector<RActiveText*> texts(mTexts.begin(), mTexts.end());
    for (RActiveText* text : texts) {
        if (!Contains(text)) {
            continue;  // cleared by an earlier Update of this walk
        }
        if (!text->Update(mLastTickDelta)) {
            // Searched again because Update may have cleared the layer before returning false; the
            // text is then already parked, and disposing of it twice would delete it twice.
            auto it = std::find(mTexts.begin(), mTexts.end(), text);
            if (it != mTexts.end()) {
                mTexts.erase(it);
                Dispose(text);
            }
        }
    }
    EndWalk();
    return true;
}

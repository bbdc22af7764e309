/*
 * Makes a window its own frame owner, so the slices are cut for the size InitializeSize takes from
 * the style, and draws them from the window's Draw.
 */
#include "kit/frame/ksplit9image.h"

#include "core/render/renderer.h"
#include "core/ui/windowstyle.h"

TWindow* KSplit9ImageDynamicCreate() { return new KSplit9Image; }

KSplit9Image::KSplit9Image() { mOwner = this; }

KSplit9Image::~KSplit9Image() {}

TWindowClassId KSplit9Image::ClassId() { return FactoryId(&KSplit9ImageDynamicCreate); }

const char* KSplit9Image::GetTypeName() { return "KSplit9Image"; }

bool KSplit9Image::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

void KSplit9Image::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    Initialize(style);
}

void KSplit9Image::InitializeSize(TWindowStyle& style) {
    const int h = static_cast<int>(style.GetNumber("h", 0.0));
    const int w = static_cast<int>(style.GetNumber("w", 0.0));
    // Negative sizes are held to 0 before the cast, because -5 as unsigned would become a huge
    // width.
    SetWindowSize(static_cast<unsigned>(w > 0 ? w : 0), static_cast<unsigned>(h > 0 ? h : 0));
}

void KSplit9Image::Draw() {
    if (mRoot) {
        TBegin2d twoD;
        DrawFrame();
    }
}

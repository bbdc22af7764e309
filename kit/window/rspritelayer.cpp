/*
 * Hangs sprites under one root made with the window, so a single draw of the root, after the base
 * window's picture, covers the whole tree.
 */
#include "kit/window/rspritelayer.h"

#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "core/sprite/sprite.h"
#include "core/ui/windowmanager.h"

TWindow* RSpriteLayerDynamicCreate() { return new RSpriteLayer; }

RSpriteLayer::RSpriteLayer() : mRoot(TSprite::Create(0)) {}

// Drops only this window's share: a pointer kept from GetRootSprite holds the root alive.
RSpriteLayer::~RSpriteLayer() { mRoot.reset(); }

TWindowClassId RSpriteLayer::ClassId() { return FactoryId(&RSpriteLayerDynamicCreate); }

const char* RSpriteLayer::GetTypeName() { return "RSpriteLayer"; }

bool RSpriteLayer::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

void RSpriteLayer::AddSprite(boost::shared_ptr<TSprite> sprite) {
    if (sprite) {
        mRoot->AddChild(sprite);
    }
}

void RSpriteLayer::RemoveSprite(boost::shared_ptr<TSprite> sprite) {
    if (sprite) {
        mRoot->RemoveChild(sprite);
    }
}

void RSpriteLayer::Draw() {
    RWindow::Draw();
    TRenderer* renderer = TRenderer::GetInstance();
    // A 2D mode already on belongs to the caller, so it is neither begun nor ended here.
    const bool enter = !renderer->In2d();
    if (!enter || renderer->Begin2d()) {
        mRoot->Draw(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0));
        if (enter) {
            renderer->End2d();
        }
    }
    // Reached even when Begin2d fails, so skipped sprites get another drawing.
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->InvalidateScreen();
    }
}

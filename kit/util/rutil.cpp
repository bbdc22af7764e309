/*
 * Helpers for drawing, window walking and script calls that keep no state between calls beyond a
 * set guarding mouse hand-down against re-entry. DrawRect and FillRect build vertices and pass
 * them to DrawColorVertices, which enters and leaves 2-D mode when needed. WindowToTexture moves a
 * window to the origin, draws it into a texture and moves it back, leaving text windows with alpha
 * to TextToTextureWithAlpha.
 */
#include "kit/util/rutil.h"

#include <vector>

#include "core/base/vec3.h"
#include "core/render/drawspec.h"
#include "core/render/texture.h"
#include "core/render/vertexset.h"
#include "core/text/textgraphic.h"
#include "core/ui/modalwindow.h"
#include "core/ui/text.h"
#include "core/ui/window.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "core/ui/windowspider.h"

// A window is in this set only while MouseDispatch is inside the HandleEvent call it makes for
// that window's child.
std::set<TWindow*> RUtil::mDispatching;

namespace {

// Builds a vertex that is already in screen space: with rhw at 1 no perspective divide changes x
// and y.
TTransformedLitVert Vertex(float x, float y, TColor32 colour) {
    TTransformedLitVert v;
    v.position = TVec3(x, y, 0.0f);
    v.rhw = 1.0f;
    v.diffuse = colour;
    return v;
}

}  // namespace

TClock* RUtil::ModalClockOf(TWindow* window) {
    TModalWindow* modal = window ? window->FindParentModal() : nullptr;
    if (!modal) {
        TWindowManager* manager = TWindowManager::GetInstance();
        modal = manager ? manager->GetTopModalWindow() : nullptr;
    }
    return modal ? modal->GetClock() : nullptr;
}

void RUtil::DoLuaString(str code) {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    if (!script) {
        return;
    }
    str statement("table.insert( gCommandQueue, function() ");
    statement += code;
    statement += str("\nend );");
    script->DoLuaString(statement, -1, 0);
}

str RUtil::Trim(str text) {
    const unsigned n = text.length();
    unsigned first = 0;
    while (first < n && text[first] == ' ') {
        ++first;
    }
    unsigned end = n;
    // Stopping at first rather than at 0 covers a text of spaces alone: for three spaces first and
    // end are both 3, so the length asked for is 0.
    while (end > first && text[end - 1] == ' ') {
        --end;
    }
    if (first == 0 && end == n) {
        return text;
    }
    return text.substr(first, static_cast<int>(end - first));
}

void RUtil::DrawColorVertices(TRenderer::EDrawType type, TTransformedLitVert* vertices, unsigned count) {
    TRenderer* renderer = TRenderer::GetInstance();
    // Only the call that entered 2-D mode leaves it again, so a caller in the middle of its own
    // 2-D drawing stays in that mode.
    const bool enter = !renderer->In2d();
    if (enter && !renderer->Begin2d()) {
        return;
    }
    // The empty pointer unbinds the texture of an earlier draw, which would otherwise tint these
    // plain coloured vertices.
    renderer->SetTexture(boost::shared_ptr<TTexture>());
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    TVertexSet set(vertices, count);
    renderer->DrawVertices(type, set);
    if (enter) {
        renderer->End2d();
    }
}

void RUtil::DrawRect(const TRect& rect, const TColor& colour, const TDrawSpec& spec) {
    const TColor32 c(colour);
    // The fifth corner repeats the first because a line strip does not close itself; with four the
    // left edge would be missing.
    const float corners[5][2] = {{float(rect.left), float(rect.top)},
                                 {float(rect.right), float(rect.top)},
                                 {float(rect.right), float(rect.bottom)},
                                 {float(rect.left), float(rect.bottom)},
                                 {float(rect.left), float(rect.top)}};
    TTransformedLitVert v[5];
    for (int i = 0; i < 5; ++i) {
        const TVec3 p = TVec3(corners[i][0], corners[i][1], 0.0f) * spec.mMatrix;
        v[i] = Vertex(p.x, p.y, c);
    }
    DrawColorVertices(TRenderer::kDrawLineStrip, v, 5);
}

void RUtil::FillRect(const TRect& rect, const TColor& colour) {
    const TColor32 c(colour);
    // Strip order, not outline order: the two triangles share the edge from top right to bottom
    // left. Going round the corners instead would leave part of the rectangle unfilled.
    TTransformedLitVert v[4] = {
        Vertex(float(rect.left), float(rect.top), c), Vertex(float(rect.right), float(rect.top), c),
        Vertex(float(rect.left), float(rect.bottom), c), Vertex(float(rect.right), float(rect.bottom), c)};
    DrawColorVertices(TRenderer::kDrawTriStrip, v, 4);
}

bool RUtil::MouseDispatch(TWindow* window, const TPoint& point, TEvent::EEventCode type) {
    if (!window || mDispatching.count(window)) {
        return false;
    }
    TWindow* child = window->ChildWindowFromPoint(point, -1);
    // The point goes through screen coordinates to reach the child's own. With the window's origin
    // at (100, 50) on screen and the child's at (120, 80), (30, 40) becomes (130, 90) and then
    // (10, 10).
    TPoint at = point;
    window->ClientToScreen(&at);
    if (!child || child == window) {
        return false;
    }
    child->ScreenToClient(&at);
    const TEvent event(type, 0, at.x, at.y, 0);
    // If the child's handler sends the event back to this window, the mark makes the nested call
    // return false instead of recursing. After the call the window pointer serves only as a key.
    mDispatching.insert(window);
    child->HandleEvent(&event, false);
    mDispatching.erase(window);
    return true;
}

void RUtil::ForEachChild(TWindow* window, TWindowSpider* spider, bool reverse) {
    if (!window || !spider) {
        return;
    }
    // The copy holds bare pointers, so a spider must not delete a child that is still to be
    // visited.
    std::vector<TWindow*> children(window->GetChildren().begin(), window->GetChildren().end());
    if (reverse) {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!spider->Process(*it)) {
                return;
            }
        }
    } else {
        for (TWindow* child : children) {
            if (!spider->Process(child)) {
                return;
            }
        }
    }
}

void RUtil::TextToTextureWithAlpha(TText* text, boost::shared_ptr<TTexture> texture) {
    if (!text || !texture || !text->GetTextGraphic()) {
        return;
    }
    TTextGraphic* graphic = text->GetTextGraphic();
    graphic->SetNoBlend();
    graphic->Draw(TRect(0, 0, static_cast<int>(texture->GetWidth()), static_cast<int>(texture->GetHeight())),
                  1.0f, 0, 1.0f, texture);
}

boost::shared_ptr<TTexture> RUtil::WindowToTexture(TWindow* window, bool alpha, TColor background) {
    boost::shared_ptr<TTexture> texture;
    if (!window) {
        return texture;
    }
    const TRect rect = window->GetRect();
    const unsigned width = static_cast<unsigned>(rect.right - rect.left);
    const unsigned height = static_cast<unsigned>(rect.bottom - rect.top);
    texture = TTexture::Create(width, height, alpha);
    // From here on each way out has to restore the saved position, including the one for a texture
    // that could not be made.
    window->SetWindowPos(0, 0);
    if (!texture) {
        window->SetWindowPos(rect.left, rect.top);
        return texture;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    if (!alpha) {
        if (renderer->BeginRenderTarget(texture, TRenderer::kRenderTargetOpaque)) {
            if (renderer->Begin2d()) {
                renderer->FillRect(TURect(0, 0, width, height), background);
                renderer->End2d();
            }
            window->DoDraw(TWindow::kDrawNormal);
            renderer->EndRenderTarget();
        }
    } else if (window->IsKindOf(TText::ClassId())) {
        TextToTextureWithAlpha(static_cast<TText*>(window), texture);
    } else {
        // The colours as drawn, then the alpha the drawing produces.
        for (TRenderer::ERenderTargetMode mode :
             {TRenderer::kRenderTargetAlpha, TRenderer::kRenderTargetAlphaPainting}) {
            if (renderer->BeginRenderTarget(texture, mode)) {
                window->DoDraw(TWindow::kDrawNormal);
                renderer->EndRenderTarget();
            }
        }
    }
    window->SetWindowPos(rect.left, rect.top);
    return texture;
}

// RUtil: small services the kit and the game share: Lua statements queued
// for the window script's screen flow, trimming spaces, outlined and filled
// rectangles, handing a mouse event down to the child under a point, walking
// a window's children over a snapshot, and drawing a window into a texture.
// (Text goes into Lua statements as gkLuaStringLiteral makes it,
// core/script/luacompat.h.)
//
// No instances and no Lua functions. Its only state is the set of windows
// that are handing a mouse event down right now. Main thread only.
#ifndef GK_KIT_UTIL_RUTIL_H
#define GK_KIT_UTIL_RUTIL_H

#include <set>

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/event.h"
#include "core/base/point.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/render/renderer.h"

class TClock;
class TDrawSpec;
class TText;
class TTexture;
struct TTransformedLitVert;
class TWindow;
class TWindowSpider;

class RUtil {
public:
    // Queues Lua statements to run later in the window script's screen
    // flow: runs "table.insert( gCommandQueue, function() <code>\nend );" at
    // once on the window manager's script (the code is Lua source; the line
    // end keeps a trailing comment of the code from swallowing the wrapper's
    // end). A syntax error is logged by the script host then and nothing is
    // queued. Nothing happens without a window manager or script.
    static void DoLuaString(str code);

    // A copy without leading and trailing spaces (0x20 only; tabs and line
    // ends stay).
    static str Trim(str text);

    // The outline of the rectangle as a closed line strip of five vertices,
    // the corners multiplied by the draw spec's matrix as (x, y, 0) (its
    // rotation and scale apply, its translation does not).
    static void DrawRect(const TRect& rect, const TColor& colour, const TDrawSpec& spec);
    // The rectangle filled with the colour (a triangle strip, blended).
    static void FillRect(const TRect& rect, const TColor& colour);
    // Draws untextured vertices with normal blending. Enters 2-D drawing
    // for this one call unless the renderer is in it already.
    static void DrawColorVertices(TRenderer::EDrawType type, TTransformedLitVert* vertices, unsigned count);

    // Hands a mouse event of `type` at `point` (window coordinates) to the
    // deepest visible child under the point, in its own coordinates, with
    // code 0 and no modifier bits. False (nothing sent) for a null window,
    // one that is handing an event down already, or when no child lies
    // under the point; true otherwise, whether or not the child took it.
    static bool MouseDispatch(TWindow* window, const TPoint& point, TEvent::EEventCode type);

    // Calls the spider on each direct child of the window, front to back
    // (reverse: back to front), over a copy of the child list taken first:
    // a spider that orphans, re-adopts or reorders the children it visits
    // neither skips a child nor visits one twice. Stops when Process
    // answers false.
    static void ForEachChild(TWindow* window, TWindowSpider* spider, bool reverse);

    // Draws a text window's text into the texture over (0, 0, texture width,
    // texture height) without blending, so the glyphs' own alpha lands in
    // it (scale 1, no extra line spacing, alpha 1). Nothing for a null text,
    // a text without its block or a null texture.
    static void TextToTextureWithAlpha(TText* text, boost::shared_ptr<TTexture> texture);

    // A new texture of the window's size holding the picture of the window
    // and its subtree, drawn at the texture's origin. Without alpha the
    // texture is filled with the background first and made opaque; with
    // alpha a text window's text alone is drawn into it
    // (TextToTextureWithAlpha), any other tree twice, for its colours and
    // for its alpha. The
    // window is put back where it was afterwards. Null for a null window or
    // when no texture can be made; a refused render target leaves the
    // texture as it was made.
    static boost::shared_ptr<TTexture> WindowToTexture(TWindow* window, bool alpha, TColor background);

    // The clock a kit window measures its time on, found now (never kept):
    // that of the modal window it lives in (FindParentModal); for a window
    // outside every modal window, that of the top modal window; null when
    // there is none.
    static TClock* ModalClockOf(TWindow* window);

    // The windows handing a mouse event down at this moment.
    static std::set<TWindow*> mDispatching;
};

#endif  // GK_KIT_UTIL_RUTIL_H

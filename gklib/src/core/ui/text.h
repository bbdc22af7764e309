// TText: the window that shows a block of markup text ("Text" in the window
// library): labels, paragraphs, help pages, scores.
//
// The text block (a TTextGraphic) exists once the window has a size (from
// Create or from a style that gives one); without it the window draws
// nothing and ignores text changes. Links in the text run commands: a press
// and a release on the same link run the command of the button named like
// the link's id, found in this window's modal window. While the mouse moves
// over links the window captures the mouse to hear it leave, so the
// rollover colour goes when the pointer does.
//
// Labels from a style are looked up in the string table while the window
// manager's lookup is on: "#word" shows "word" as written, a label of only
// digits and points is shown as written, any other label is a key.
#ifndef GK_CORE_UI_TEXT_H
#define GK_CORE_UI_TEXT_H

#include "core/base/color.h"
#include "core/ui/window.h"

class TTextGraphic;

// The factory: a new TText(false).
TWindow* TTextDynamicCreate();

class TText : public TWindow {
public:
    // No text block; scale and alpha 1, line spacing 0, scroll overshoot
    // 0.5. cacheable sets the class bit kWindowCacheable.
    explicit TText(bool cacheable);
    // Destroys the text block.
    ~TText() override;

    static TWindowClassId ClassId();
    // "TText".
    const char* GetTypeName() override;
    // True for TText and TWindow.
    bool IsKindOf(TWindowClassId id) override;

    // Style keys: "font" ({face, size, colour}; "__DEFAULT", 16 (0 gives
    // 12), opaque green), "name", "label" (with the string-table rule),
    // "defflags" (0), "flags" (defflags: 1 centre, 2 right, 4 vertical
    // centre, 8 bottom), "padding" (line spacing), "rotation" (degrees),
    // "rotationOriginX", "rotationOriginY" (window coordinates, placement
    // codes allowed) and "rotationAlign" (bits 1, 2 for x and 4, 8 for y).
    // After TWindow::Init the block is made when the window has both a
    // width and a height; otherwise "ERROR: Attempting to create text
    // window of size(0,0): named '%s', label '%s'" is written.
    void Init(TWindowStyle& style) override;
    // The block at the window's top-left, cut at its height, with the scale,
    // line spacing and alpha.
    void Draw() override;
    // Scrolls the block to (its largest scroll + the overshoot) x position;
    // the second value is not used. Invalidates the screen when it changes.
    void SetScroll(float position, float unused) override;
    // Arms the link under the point (handled when there is one).
    bool OnMouseDown(const TPoint& point) override;
    // A release on the armed link runs its command; any release disarms.
    // Handled when a link was armed.
    bool OnMouseUp(const TPoint& point) override;
    // A change of the link under the pointer invalidates the screen and
    // captures the mouse (handled); otherwise not handled.
    bool OnMouseMove(const TPoint& point) override;
    // Clears the rollover, invalidates, releases the mouse; handled.
    bool OnMouseLeave() override;

    // Gives the text to the block and invalidates the screen, unless there
    // is no block or the text is unchanged.
    virtual void SetText(str text);
    // The block's text ("" without a block).
    virtual str GetText();

    // False when width or height is 0. Otherwise makes the block (replacing
    // an earlier one) with these settings, sizes the window to width x
    // height, calls SetText(text) and answers true.
    bool Create(str text, unsigned width, unsigned height, unsigned flags, const char* face, unsigned size,
                const TColor& colour);
    // The block's text bounds at scale 1 (empty without a block).
    void GetTextBounds(TRect* bounds);
    // Rotates the block about (x, y) (nothing without a block).
    void SetRotation(float degrees, int x, int y);
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }
    void SetScale(float scale) { mScale = scale; }
    float GetScale() const { return mScale; }
    // Extra pixels between lines (the style's "padding").
    void SetLineSpacing(int spacing) { mLineSpacing = spacing; }
    int GetLineSpacing() const { return mLineSpacing; }
    // The block; null while the window has none.
    TTextGraphic* GetTextGraphic() const { return mText; }

protected:
    TTextGraphic* mText = nullptr;
    float mScale = 1.0f;
    float mAlpha = 1.0f;
    int mLineSpacing = 0;
    float mScrollOvershoot = 0.5f;
    str mPressedLink;

private:
    // Runs the command of the button the link id names.
    void RunLink(const str& id);
};

#endif  // GK_CORE_UI_TEXT_H

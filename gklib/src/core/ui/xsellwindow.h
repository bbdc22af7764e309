// TXSellWindow: the cross-promotion screen ("XSellWindow" in the window
// library): a window whose children, made by its Lua definition, show up to
// seven other games with a description and a link each, an optional link to
// the publisher's site, two centred lines and some logos.
//
// The texts and addresses come from "xsell/xsell.xml", read when the Lua
// function SetupXSell is called; LaunchGameLink(n) opens link n in the
// user's browser (the definition's buttons call it in their commands). The
// window publishes both functions in the window Lua state when it is made;
// a window made later takes them over (the game's upsell window publishes
// LaunchGameLink too), and a window that goes takes back only the globals
// that still hold its own functions.
//
// The file: a top element `xsell` with, in document order, `gameinfo`
// elements (the Nth one is game N: attributes `description`, markup text;
// `linktext`, the link's text, empty for none; `link`, the address), a
// `sitelink` (its `link`; the first one counts) and a `centertext` (`text1`,
// `text2`; the first one counts). Other elements are ignored, a missing
// attribute reads as empty text.
//
// The children SetupXSell looks for at any depth, each optional:
// "descrip<N>" (a TText: game N's description), "xsellbutton<N>" (game N's
// link button), "centertext1" and "centertext2" (TText), "gamesite" (the
// site link; hidden when the file has none), "sitelogo" and "greenkeeplogo".
#ifndef GK_CORE_UI_XSELLWINDOW_H
#define GK_CORE_UI_XSELLWINDOW_H

#include "core/script/lpcd.h"
#include "core/ui/window.h"

// The factory: a new TXSellWindow.
TWindow* TXSellWindowDynamicCreate();

class TXSellWindow : public TWindow, public TLuaPublisher {
public:
    static constexpr int kGameCount = 7;

    // Empty links; publishes "SetupXSell" and "LaunchGameLink" in the window
    // Lua state (when there is one).
    TXSellWindow();
    // Sets those globals to nil while they still hold this window's
    // functions.
    ~TXSellWindow() override;

    static TWindowClassId ClassId();
    // "TXSellWindow".
    const char* GetTypeName() override;
    // True for TXSellWindow and TWindow.
    bool IsKindOf(TWindowClassId id) override;

    // Fills the window from "xsell/xsell.xml":
    // 1. Each `gameinfo` N: "descrip<N>" (a TText) gets the description,
    //    followed, when the link text is not empty, by " <u><font
    //    color=\"003cff\"><a id='xsellbutton<N>'>" link text
    //    "</a></font></u>" (a click on it presses game N's button); the
    //    address becomes link N (games after the seventh keep none).
    // 2. `sitelink` gives link 0; without one "gamesite" is hidden.
    // 3. `centertext` gives the texts of "centertext1" and "centertext2".
    // 4. With at most seven games, the slots after the last one up to 8 are
    //    hidden ("descrip<N>" and "xsellbutton<N>").
    // 5. "xsellbutton1" to "xsellbutton7", "sitelogo", "greenkeeplogo" and
    //    "gamesite" (those that exist) are moved so that the point the
    //    definition placed them at becomes their centre (each call moves
    //    them again).
    // A missing file, or one without `xsell`, counts as no games: steps 1
    // to 3 are skipped and the rest done.
    void SetupXSell();
    // Opens link n (0 the site, 1 to 7 the games) with
    // TPlatform::OpenBrowser; other numbers do nothing.
    void LaunchGameLink(int n);

    // Link n as above; empty for other numbers.
    str GetLink(int n) const;

private:
    // The window of that name at any depth below this one (or this one).
    TWindow* Find(const char* format, int n = 0);

    str mGameLinks[kGameCount];
    str mSiteLink;
};

#endif  // GK_CORE_UI_XSELLWINDOW_H

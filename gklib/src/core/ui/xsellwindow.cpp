/*
 * Fills a Lua-built window from an XML list of games and opens the links it read. The constructor
 * publishes two methods as Lua globals; a script calls SetupXSell once the children exist, which
 * writes the texts, stores the addresses, hides unused slots and re-centres the images, and
 * LaunchGameLink later reads the stored addresses through GetLink. Until SetupXSell has run the
 * links are empty.
 */
#include "core/ui/xsellwindow.h"

#include "core/files/xmlnode.h"
#include "core/ui/text.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"

namespace {

// Null when the manager or its script does not exist, so a window made or destroyed without them
// skips the Lua calls.
lua_State* WindowState() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    return script ? script->GetState() : nullptr;
}

void Hide(TWindow* w) {
    if (w) {
        w->SetFlags(w->GetFlags() & ~static_cast<uint32_t>(TWindow::kWindowVisible));
    }
}

// Moves a window so that where it was placed becomes its centre.
void CentreOnPlace(TWindow* w) {
    if (!w) {
        return;
    }
    TRect r;
    // With the placed corner at (100, 50) and a size of 40 by 20 the new corner is (80, 40), which
    // puts the centre at (100, 50). An odd size rounds the half down.
    w->GetWindowRect(&r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    w->SetWindowPos(r.left - width / 2, r.top - height / 2);
}

}  // namespace

TWindow* TXSellWindowDynamicCreate() { return new TXSellWindow; }

TXSellWindow::TXSellWindow() {
    if (lua_State* L = WindowState()) {
        LPCD::Publish(L, "SetupXSell", this, &TXSellWindow::SetupXSell);
        LPCD::Publish(L, "LaunchGameLink", this, &TXSellWindow::LaunchGameLink);
    }
}

TXSellWindow::~TXSellWindow() {
    if (lua_State* L = WindowState()) {
        LPCD::WithdrawOwn(L, "SetupXSell", this);
        LPCD::WithdrawOwn(L, "LaunchGameLink", this);
    }
}

TWindowClassId TXSellWindow::ClassId() { return FactoryId(&TXSellWindowDynamicCreate); }

const char* TXSellWindow::GetTypeName() { return "TXSellWindow"; }

bool TXSellWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

TWindow* TXSellWindow::Find(const char* format, int n) {
    return GetChildWindow(str::getFormatted(format, n), -1);
}

void TXSellWindow::SetupXSell() {
    TXmlNode document;
    document.ParseFile("xsell/xsell.xml");
    int games = 0;
    if (TXmlNode* root = document.GetChild("xsell")) {
        bool siteLink = false;
        bool centreText = false;
        str name;
        TXmlNode* child = nullptr;
        root->ResetChildren();
        while (root->GetNextChild(&name, &child)) {
            if (name == "gameinfo") {
                // Counted before the lookups, so an element without a matching child still takes
                // its number and the later games keep theirs.
                ++games;
                TWindow* w = Find("descrip%d", games);
                if (TText* text = w ? w->GetCast<TText>() : nullptr) {
                    str description = child->GetAttribute("description");
                    const str linkText = child->GetAttribute("linktext");
                    if (linkText.length() > 0) {
                        description +=
                            str::getFormatted(" <u><font color=\"003cff\"><a id='xsellbutton%d'>", games) +
                            linkText + "</a></font></u>";
                    }
                    text->SetText(description);
                }
                // The bound keeps the index within mGameLinks; an eighth game still gets its text
                // above but stores no address.
                if (games <= kGameCount) {
                    mGameLinks[games - 1] = child->GetAttribute("link");
                }
            } else if (name == "sitelink" && !siteLink) {
                siteLink = true;
                mSiteLink = child->GetAttribute("link");
            } else if (name == "centertext" && !centreText) {
                centreText = true;
                for (int line = 1; line <= 2; ++line) {
                    TWindow* w = Find("centertext%d", line);
                    if (TText* text = w ? w->GetCast<TText>() : nullptr) {
                        text->SetText(child->GetAttribute(line == 1 ? "text1" : "text2"));
                    }
                }
            }
        }
        if (!siteLink) {
            Hide(Find("gamesite"));
        }
    }
    if (games <= kGameCount) {
        // Three games hide slots 4 to 8, seven hide slot 8 alone.
        for (int slot = games + 1; slot <= kGameCount + 1; ++slot) {
            Hide(Find("descrip%d", slot));
            Hide(Find("xsellbutton%d", slot));
        }
    }
    for (int n = 1; n <= kGameCount; ++n) {
        CentreOnPlace(Find("xsellbutton%d", n));
    }
    for (const char* name : {"sitelogo", "greenkeeplogo", "gamesite"}) {
        CentreOnPlace(Find(name));
    }
}

str TXSellWindow::GetLink(int n) const {
    if (n == 0) {
        return mSiteLink;
    }
    if (n >= 1 && n <= kGameCount) {
        return mGameLinks[n - 1];
    }
    return str();
}

void TXSellWindow::LaunchGameLink(int n) {
    // Tested here because GetLink answers a wrong number with empty text, which would otherwise go
    // to the browser call.
    if (n < 0 || n > kGameCount) {
        return;
    }
    if (TPlatform* platform = TPlatform::GetInstance()) {
        // The text GetLink returns is a temporary that lives until the call ends; OpenBrowser gets
        // a pointer into it.
        platform->OpenBrowser(GetLink(n).c_str());
    }
}

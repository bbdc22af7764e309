// The input as "xsell/xsell.xml" behind a cross-promotion window with every
// child it looks for (and an eighth game slot): SetupXSell fills it, the
// links are read back (never opened), a frame is drawn and the screen goes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ui/xsellwindow.h"
#include "fuzzenv.h"

namespace {

std::string Definition() {
    std::string d = "PushModal('promotion')\nXSellWindow{ name = 'xsell', w = 800, h = 600,\n";
    for (int n = 1; n <= 8; ++n) {
        d += "  Text{ name = 'descrip" + std::to_string(n) + "', y = " + std::to_string(60 * n) +
             ", w = 500, h = 50 },\n";
        d += "  Button{ name = 'xsellbutton" + std::to_string(n) +
             "', x = 520, y = " + std::to_string(60 * n) + ", w = 80, h = 20 },\n";
    }
    d += "  Text{ name = 'centertext1', w = 400, h = 30 }, Text{ name = 'centertext2', y = 30, w = 400, h = "
         "30 },\n";
    d += "  Button{ name = 'gamesite', w = 60, h = 20 }, Bitmap{ name = 'sitelogo' }, Bitmap{ name = "
         "'greenkeeplogo' },\n";
    d += "}()\nSetupXSell()\n";
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string definition = Definition();
    FuzzWindowEnv env;
    FuzzMemoryFile file("xsell/xsell.xml", data, size);
    env.Script()->DoLuaString(str(definition.c_str()));
    TModalWindow* top = env.Manager()->GetTopModalWindow();
    TWindow* found = top ? top->GetChildWindow(str("xsell"), -1) : nullptr;
    TXSellWindow* xsell = found ? found->GetCast<TXSellWindow>() : nullptr;
    if (!xsell) __builtin_trap();
    for (int n = -1; n <= TXSellWindow::kGameCount + 1; ++n) {
        if (n < 0 || n > TXSellWindow::kGameCount) {
            if (xsell->GetLink(n).length() != 0) __builtin_trap();
        }
    }
    env.Pass(16);
    env.Pass(250);
    return 0;
}

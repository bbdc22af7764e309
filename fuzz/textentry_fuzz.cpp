// Text entry keystrokes and pastes from the input, through the window
// manager to a focused entry (a second entry takes Tab). The platform's
// clipboard is always empty: pastes come through the entry's clipboard
// seam. The first bytes choose the entry (password, length limit, ignored
// characters, initial text); then each step is a typed character, a key
// (with modifiers), a paste of up to 1 MiB, time for the caret's blink, a
// focus change or the text set outright, with frames drawn between.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ui/textedit.h"
#include "fuzzenv.h"

namespace {

class FuzzEdit : public TTextEdit {
public:
    str clipboard;

protected:
    str ReadClipboard() override { return clipboard; }
};

FuzzEdit* MakeEdit(FuzzWindowEnv& env, const char* name, bool password, unsigned length,
                   const std::string& ignore, int y) {
    TWindowStyle& style = env.Style("{ name = '" + std::string(name) + "', y = " + std::to_string(y) +
                                    ", w = 400, h = 30, length = " + std::to_string(length) +
                                    ", password = " + (password ? "true" : "false") + " }");
    FuzzEdit* edit = new FuzzEdit;
    env.Modal()->AdoptChild(edit, true);
    edit->Init(style);
    edit->SetIgnore(str(ignore.data(), ignore.size()));
    return edit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWindowEnv env;
    FuzzReader in(data, size);
    const uint8_t mode = in.Byte();
    const unsigned lengths[4] = {10, 255, 70000, UINT_MAX};
    const std::string ignore = in.Bytes(8);
    FuzzEdit* edit = MakeEdit(env, "entry", (mode & 1) != 0, lengths[(mode >> 1) & 3], ignore, 0);
    FuzzEdit* other = MakeEdit(env, "other", false, 10, "", 40);
    edit->SetEnabled((mode & 8) == 0);
    TWindowManager* wm = env.Manager();
    wm->MoveFocus(edit);
    int steps = 0;
    while (!in.Done() && ++steps < 4096) {
        const uint8_t op = in.Byte();
        switch (op % 8) {
            case 0:
            case 1:
            case 2: {
                TEvent e(TEvent::kChar, static_cast<int8_t>(in.Byte()), 0, 0, 0);
                wm->HandleEvent(&e);
                break;
            }
            case 3: {
                const int8_t key = static_cast<int8_t>(in.Byte());
                TEvent e(TEvent::kKeyDown, key, 0, 0, in.Byte() & 0xF);
                wm->HandleEvent(&e);
                break;
            }
            case 4: {
                // Up to 1 MiB: the count, then a shift of up to 4 bits.
                size_t n = size_t(in.Byte()) << 8 | in.Byte();
                n <<= in.Byte() % 5;
                std::string paste = in.Bytes(255);
                while (paste.size() < n && !paste.empty()) paste += paste;
                paste.resize(paste.empty() ? 0 : n);
                edit->clipboard = str(paste.data(), paste.size());
                TEvent e(TEvent::kKeyDown, (op & 8) ? 'V' : TEvent::kPaste, 0, 0,
                         (op & 8) ? TEvent::kControl : 0);
                wm->HandleEvent(&e);
                break;
            }
            case 5:
                env.Pass(in.Byte() * 4);
                break;
            case 6:
                wm->MoveFocus((op & 8) ? static_cast<TWindow*>(other) : edit);
                break;
            default: {
                const std::string text = in.Bytes(64);
                edit->SetText(str(text.data(), text.size()));
                break;
            }
        }
    }
    env.Pass(16);
    if (edit->GetCaret() > edit->GetText().length()) __builtin_trap();
    return 0;
}

// SDL events made from the input, translated as the platform host does and
// handed to the window manager, whose focus window is a text entry. The
// first bytes choose the moment (text-input mode: bytes, "HarlwynUnicode"
// or "utf8mode"; full screen, a scaled display and the window's and game's
// sizes, zero and negative ones included); then each event is a type from
// the list below and the bytes of its record, text events holding
// arbitrary bytes up to SDL's closing NUL.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/ui/textedit.h"
#include "fuzzenv.h"
#include "sdl/sdleventtranslator.h"

namespace {

const uint32_t kTypes[] = {SDL_KEYDOWN,         SDL_KEYUP,         SDL_TEXTINPUT,   SDL_TEXTEDITING,
                           SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_MOUSEWHEEL,
                           SDL_WINDOWEVENT,     SDL_QUIT,          SDL_USEREVENT,   SDL_KEYMAPCHANGED};

int Side(uint8_t b) {
    static const int sides[8] = {0, -1, 1, 80, 600, 800, 1920, 2147483647};
    return sides[b & 7];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWindowEnv env;
    FuzzReader in(data, size);
    TSDLEventTranslator::TInput input;
    const uint8_t mode = in.Byte();
    input.harlwynUnicode = (mode & 3) == 1;
    input.gkUnicode = (mode & 3) >= 2;
    input.fullscreen = (mode & 4) != 0;
    input.scaled = (mode & 8) != 0;
    input.moviePlaying = (mode & 16) != 0;
    input.windowId = 7;
    const uint8_t sizes = in.Byte();
    input.windowWidth = Side(sizes);
    input.windowHeight = Side(sizes >> 3);
    if (mode & 32) {
        input.gameWidth = Side(in.Byte());
        input.gameHeight = Side(in.Byte());
    }

    TWindowStyle& style = env.Style("{ name = 'entry', w = 400, h = 30, length = 200 }");
    TTextEdit* edit = new TTextEdit;
    env.Modal()->AdoptChild(edit, true);
    edit->Init(style);
    env.Manager()->MoveFocus(edit);

    TSDLEventTranslator translator;
    int events = 0;
    while (!in.Done() && ++events < 512) {
        SDL_Event event;
        std::memset(&event, 0, sizeof event);
        const uint8_t kind = in.Byte();
        const std::string bytes = in.Bytes(sizeof event);
        std::memcpy(&event, bytes.data(), bytes.size());
        event.type = kTypes[kind % (sizeof kTypes / sizeof *kTypes)];
        if (kind & 0x80) event.window.windowID = input.windowId;
        if (event.type == SDL_TEXTINPUT) event.text.text[sizeof event.text.text - 1] = 0;
        if (event.type == SDL_TEXTEDITING) event.edit.text[sizeof event.edit.text - 1] = 0;
        input.modifiers = TSDLEventTranslator::Modifiers(static_cast<uint16_t>(in.Byte()));
        TSDLEventTranslator::TOutput out = translator.Translate(event, input);
        if (out.records.empty()) __builtin_trap();
        // The queue hands out its last record first.
        for (auto it = out.records.rbegin(); it != out.records.rend(); ++it) {
            TEvent record = *it;
            env.Manager()->HandleEvent(&record);
        }
        input.mouseX = out.records.back().x;
        input.mouseY = out.records.back().y;
        if ((kind & 0x40) != 0) env.Pass(kind & 0x3F);
    }
    env.Pass(16);
    return 0;
}

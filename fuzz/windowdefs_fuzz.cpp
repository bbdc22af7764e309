// Window definitions and styles from Lua tables, made from the input: a few
// style tables whose "parent" fields may form loops, then nested window
// definitions of every type of the window library with sizes, positions,
// alignments, scales and other fields taken from a list of hostile values
// (NaN, infinities, the int range and past it, the position codes), style
// switches among the children. The script runs in a modal window of its
// own, frames are drawn, the modal goes and the environment is torn down.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzenv.h"

namespace {

const char* const kTypes[] = {"Window", "Bitmap", "Button", "Text", "TextEdit", "Slider", "XSellWindow"};
const char* const kKeys[] = {"x",     "y",     "w",     "h",        "align",  "scale",  "alpha",    "rotate",
                             "image", "label", "name",  "fontsize", "color",  "length", "password", "min",
                             "max",   "value", "hflip", "typename", "parent", "font",   "ignore",   "layer"};
const char* const kValues[] = {
    "0",         "1",          "-1",           "10",         "800",   "80000", "160000", "160001",
    "-160000",   "2147483647", "-2147483648",  "4294967296", "1e39",  "-1e39", "1e999",  "-1e999",
    "0/0",       "0.5",        "1e-40",        "true",       "false", "''",    "'fuzz'", "'<b>x</b>'",
    "'red.png'", "{}",         "{1, 2, 3, 4}", "'Window'",   "nil"};
const int kStyles = 4;

template <class T, size_t N>
const char* Pick(T (&list)[N], uint8_t b) {
    return list[b % N];
}

class Generator {
public:
    explicit Generator(FuzzReader& in) : mIn(in) {}

    std::string Value() {
        const uint8_t b = mIn.Byte();
        if (b >= 240) return "s[" + std::to_string(b % kStyles + 1) + "]";
        if (b >= 224) return std::to_string((static_cast<int>(mIn.Byte()) - 128) * 1000);
        return Pick(kValues, b);
    }
    std::string Fields(int most) {
        std::string out;
        const int n = mIn.Byte() % (most + 1);
        for (int i = 0; i < n; ++i) out += std::string(Pick(kKeys, mIn.Byte())) + " = " + Value() + ", ";
        return out;
    }
    std::string Window(int depth) {
        ++mWindows;
        std::string out = std::string(Pick(kTypes, mIn.Byte())) + "{ " + Fields(6);
        const int children = depth < 4 ? mIn.Byte() % 4 : 0;
        for (int i = 0; i < children && mWindows < 64 && !mIn.Done(); ++i) {
            const uint8_t b = mIn.Byte();
            if (b % 8 == 0) {
                out += "SetStyle(s[" + std::to_string(b / 8 % kStyles + 1) + "]), ";
            } else if (b % 8 == 1) {
                out += "AppendStyle(s[" + std::to_string(b / 8 % kStyles + 1) + "]), ";
            } else if (b % 8 == 2) {
                out += "FitToChildren, ";
            } else {
                out += Window(depth + 1) + ", ";
            }
        }
        return out + "}";
    }
    std::string Script() {
        std::string out = "local s = {}\n";
        for (int i = 1; i <= kStyles; ++i) out += "s[" + std::to_string(i) + "] = { " + Fields(4) + "}\n";
        for (int i = 1; i <= kStyles; ++i) {
            const uint8_t b = mIn.Byte();
            if (b % 2)
                out +=
                    "s[" + std::to_string(i) + "].parent = s[" + std::to_string(b / 2 % kStyles + 1) + "]\n";
        }
        out += "PushModal('fuzz')\n";
        while (!mIn.Done() && mWindows < 64) {
            const uint8_t b = mIn.Byte();
            if (b % 4 == 0) out += "SetDefaultStyle(s[" + std::to_string(b / 4 % kStyles + 1) + "])\n";
            out += Window(0) + "()\n";
        }
        return out;
    }

private:
    FuzzReader& mIn;
    int mWindows = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWindowEnv env;
    FuzzReader in(data, size);
    Generator generator(in);
    const std::string script = generator.Script();
    env.Script()->DoLuaString(str(script.c_str()));
    env.Pass(16);
    env.Pass(300);
    env.Script()->DoLuaString(str("SetDefaultStyle(nil) PopModal('fuzz')"));
    env.Pass(16);
    return 0;
}

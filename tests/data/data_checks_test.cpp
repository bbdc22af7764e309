// The data checks: what the data build made (build/data/assets) must match
// its sources and read back through the framework's own readers, so a broken
// name, size, frame, anchor, sound or text fails here and not at play time.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/audio/sounddata.h"
#include "core/files/stringtable.h"
#include "core/files/xmlnode.h"
#include "core/sprite/animationdata.h"
#include "gklib/support/dbgcapture.h"
#include "luadesc.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GK_ASSETS_DIR;
const fs::path kSrc = GK_DATA_SRC;
const fs::path kSide = GK_DATA_SIDE;
const fs::path kHandData = GK_SOURCE_DIR "/data";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> Files(const fs::path& root, const std::string& extension = "") {
    std::vector<fs::path> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && (extension.empty() || e.path().extension() == extension))
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Rel(const fs::path& p, const fs::path& root) { return fs::relative(p, root).generic_string(); }

// The first-content names that other parts of the game rely on.
TEST(DataChecks, TheGameFindsItsFirstContent) {
    for (const char* name :
         {"cursor/chocolate_cursor_2.png", "ui/buttons/oval_lt_blue_up.png",
          "ui/buttons/oval_lt_blue_down.png", "ui/backgrounds/split9_dialog_small.png",
          "ui/backgrounds/title.png", "audio/sfx/buttonclick.ogg", "audio/music/menu_theme.ogg",
          "anim/transparent.xml", "anim/transparent.png", "strings.xml", "strings/en/strings.xml",
          "values.xml", "fonts/myriad_pro.mvec", "edwardian_medium.mvec", "edwardian_medium.mvec.copyright"})
        EXPECT_TRUE(fs::is_regular_file(kAssets / name)) << name;
}

// The game puts the cursor's hot spot at (0, 0): the pointer's tip must be
// the picture's top-left pixel, and solid there. The platform colour-keys
// pointer pictures (pure magenta is clear, every other pixel opaque), so a
// pixel that is neither opaque nor the key would show as a solid blot.
TEST(DataChecks, TheCursorPointsWithItsTopLeftPixel) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, (kAssets / "cursor/chocolate_cursor_2.png").c_str()));
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));
    const auto isKey = [&](size_t i) {
        const unsigned char* p = &pixels[i * 4];
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    size_t drawn = 0;
    for (size_t i = 0; i < size_t(png.width) * png.height; ++i) {
        ASSERT_EQ(pixels[i * 4 + 3], 255) << "pixel " << i << " is translucent";
        if (!isKey(i)) ++drawn;
    }
    EXPECT_FALSE(isKey(0)) << "the tip is not solid";
    // A pointer, not a filled picture: the top row's far end and the
    // bottom-right corner are clear.
    EXPECT_TRUE(isKey(png.width - 1));
    EXPECT_TRUE(isKey(size_t(png.height - 1) * png.width + png.width - 1));
    EXPECT_GT(drawn, size_t(png.width) * png.height / 8) << "too little of the pointer is drawn";
}

TEST(DataChecks, NamesAreLowerCase) {
    ASSERT_TRUE(fs::is_directory(kAssets));
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        const std::string rel = Rel(e.path(), kAssets);
        std::string lower = rel;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(rel, lower) << "names are lower-cased before lookup";
    }
}

// The sheet an animation description names (its img), or empty.
std::string AnimationSheet(const fs::path& xml) {
    const std::string text = ReadText(xml);
    TXmlNode document;
    document.ParseString(text.data(), text.size());
    TXmlNode* sequence = document.GetChild("sequence");
    if (!sequence || !sequence->GetChild("img")) return std::string();
    return sequence->GetChild("img")->GetAttribute("name").c_str();
}

// A name without extension may mean the .png, the .jpg or the .xml: two of
// them side by side are ambiguous, except an animation beside its own sheet.
TEST(DataChecks, NoTwoFilesShareAStem) {
    std::map<std::string, std::vector<fs::path>> stems;
    for (const fs::path& p : Files(kAssets)) {
        const std::string ext = p.extension().string();
        if (ext == ".xml" || ext == ".png" || ext == ".jpg") {
            fs::path stem = p;
            stem.replace_extension();
            stems[Rel(stem, kAssets)].push_back(p);
        }
    }
    for (const auto& [stem, files] : stems) {
        if (files.size() < 2) continue;
        bool animationWithSheet = files.size() == 2 && files[0].extension() == ".png" &&
                                  files[1].extension() == ".xml" &&
                                  AnimationSheet(files[1]) == files[0].filename().string();
        EXPECT_TRUE(animationWithSheet) << stem << " is the stem of " << files.size() << " files";
    }
}

struct PngHeader {
    bool ok = false;
    unsigned width = 0, height = 0;
    int depth = 0, colour = 0;
};

PngHeader ReadPngHeader(const fs::path& path) {
    PngHeader h;
    const std::string bytes = ReadText(path);
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return h;
    auto u32 = [&](size_t at) {
        return (unsigned(static_cast<unsigned char>(bytes[at])) << 24) |
               (unsigned(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               unsigned(static_cast<unsigned char>(bytes[at + 3]));
    };
    h.width = u32(16);
    h.height = u32(20);
    h.depth = static_cast<unsigned char>(bytes[24]);
    h.colour = static_cast<unsigned char>(bytes[25]);
    h.ok = true;
    return h;
}

TEST(DataChecks, PicturesAreRgbaAndFitATexture) {
    const std::vector<fs::path> pngs = Files(kAssets, ".png");
    ASSERT_FALSE(pngs.empty());
    for (const fs::path& p : pngs) {
        const PngHeader h = ReadPngHeader(p);
        ASSERT_TRUE(h.ok) << p;
        EXPECT_EQ(h.depth, 8) << p;
        EXPECT_EQ(h.colour, 6) << p << " is not RGBA";
        EXPECT_TRUE(h.width >= 1 && h.width <= 1024 && h.height >= 1 && h.height <= 1024) << p;
    }
    // Each picture has the size its SVG declares.
    for (const fs::path& svg : Files(kSrc / "art", ".svg")) {
        fs::path png = kAssets / Rel(svg, kSrc / "art");
        png.replace_extension(".png");
        const std::string text = ReadText(svg);
        std::smatch w, h;
        ASSERT_TRUE(std::regex_search(text, w, std::regex("<svg[^>]*\\swidth=\"(\\d+)\"")) &&
                    std::regex_search(text, h, std::regex("<svg[^>]*\\sheight=\"(\\d+)\"")))
            << svg << " needs width and height in pixels";
        const PngHeader header = ReadPngHeader(png);
        EXPECT_EQ(header.width, static_cast<unsigned>(std::stoul(w[1]))) << png;
        EXPECT_EQ(header.height, static_cast<unsigned>(std::stoul(h[1]))) << png;
    }
}

bool Compiles(const std::string& script, std::string* error) {
    lua_State* L = luaL_newstate();
    const bool ok = luaL_loadbuffer(L, script.data(), script.size(), "=script") == 0;
    if (!ok) *error = lua_tostring(L, -1);
    lua_close(L);
    return ok;
}

// Every animation in the data folder (made or hand-written) reads back
// whole, its frames lie inside its sheet and its script compiles.
TEST(DataChecks, AnimationsReadBackWithTheirSheetsAndScripts) {
    int animations = 0;
    for (const fs::path& xml : Files(kAssets, ".xml")) {
        const std::string text = ReadText(xml);
        TXmlNode document;
        document.ParseString(text.data(), text.size());
        if (!document.GetChild("sequence")) continue;
        ++animations;
        TAnimationData data;
        data.mFileName = xml.c_str();
        ASSERT_TRUE(data.ReadXml(document)) << xml;
        const fs::path sheet = xml.parent_path() / data.mImage.c_str();
        const PngHeader h = ReadPngHeader(sheet);
        ASSERT_TRUE(h.ok) << xml << ": no sheet " << sheet;
        for (const TAnimationData::TFrame& f : data.mFrames) {
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= int(h.width) &&
                        f.y + f.height <= int(h.height))
                << xml << " frame " << f.name.c_str() << " passes the sheet's edge";
        }
        std::string error;
        EXPECT_TRUE(Compiles(data.mScript.c_str(), &error)) << xml << ": " << error;
    }
    EXPECT_GT(animations, 0);
}

// Each description's contract (what the game's code relies on) holds in
// the animation made from it.
TEST(DataChecks, AnimationsKeepTheirContracts) {
    for (const fs::path& desc : Files(kSrc / "sheets", ".lua")) {
        fs::path xml = kAssets / Rel(desc, kSrc / "sheets");
        xml.replace_extension(".xml");
        const std::string text = ReadText(xml);
        TXmlNode document;
        document.ParseString(text.data(), text.size());
        TAnimationData data;
        ASSERT_TRUE(data.ReadXml(document)) << xml;

        LuaDesc lua(kSrc.string());
        lua.Load(desc.string());
        lua_State* L = lua.L();
        const int top = lua_gettop(L);
        if (!lua.PushTable(top, "contract", "description")) continue;
        const int contract = lua_gettop(L);
        if (lua.Has(contract, "frames")) {
            EXPECT_EQ(data.GetNumFrames(), static_cast<int>(lua.Number(contract, "frames", "contract")))
                << desc;
        }
        if (lua.PushTable(contract, "anchors", "contract")) {
            const int list = lua_gettop(L);
            for (int i = 1; i <= static_cast<int>(lua_objlen(L, list)); ++i) {
                lua_rawgeti(L, list, i);
                const std::string anchor = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
                lua_pop(L, 1);
                for (int f = 0; f < data.GetNumFrames(); ++f)
                    EXPECT_TRUE(data.GetAnchorPoint(f, anchor.c_str(), nullptr, nullptr))
                        << desc << ": frame " << f << " has no anchor " << anchor;
            }
        }
    }
}

long ToolFrames(const std::string& kind, const fs::path& recipe) {
    const std::string command = std::string(GK_BINARY_DIR "/tools/soundgen/soundgen frames ") + kind + " " +
                                recipe.string() + " " + kSrc.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long frames = -1;
    if (std::fscanf(pipe, "%ld", &frames) != 1) frames = -1;
    pclose(pipe);
    return frames;
}

// Every sound decodes through the framework's loader, lasts exactly what
// its recipe says, and keeps clear of clipping.
TEST(DataChecks, SoundsDecodeToTheirRecipesLength) {
    ASSERT_EQ(chdir(GK_DATA_DIR), 0);
    int sounds = 0;
    for (const char* kind : {"sounds", "music"}) {
        for (const fs::path& recipe : Files(kSrc / kind, ".lua")) {
            ++sounds;
            fs::path ogg = kAssets / Rel(recipe, kSrc / kind);
            ogg.replace_extension(".ogg");
            const long expected = ToolFrames(std::string(kind) == "sounds" ? "sfx" : "music", recipe);
            ASSERT_GT(expected, 0) << recipe;

            OggVorbis_File vf;
            ASSERT_EQ(ov_fopen(ogg.c_str(), &vf), 0) << ogg;
            EXPECT_EQ(ov_pcm_total(&vf, -1), expected) << ogg;
            float peak = 0;
            float** pcm = nullptr;
            int section = 0;
            long n;
            const int channels = ov_info(&vf, -1)->channels;
            std::vector<float> first, last;  // the first and last sample of each channel
            while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
                if (first.empty())
                    for (int c = 0; c < channels; ++c) first.push_back(pcm[c][0]);
                last.assign(channels, 0.0f);
                for (int c = 0; c < channels; ++c) {
                    for (long i = 0; i < n; ++i) peak = std::max(peak, std::fabs(pcm[c][i]));
                    last[c] = pcm[c][n - 1];
                }
            }
            ov_clear(&vf);
            EXPECT_LT(peak, 0.98f) << ogg << " comes close to clipping";
            EXPECT_GT(peak, 0.05f) << ogg << " is nearly silent";
            ASSERT_EQ(first.size(), last.size());
            for (size_t c = 0; c < first.size(); ++c) {
                if (std::string(kind) == "sounds") {
                    // An effect starts and ends at rest, or it clicks.
                    EXPECT_LT(std::fabs(first[c]), 0.02f) << ogg << " starts with a click";
                    EXPECT_LT(std::fabs(last[c]), 0.02f) << ogg << " ends with a click";
                } else {
                    // A loop's end runs on into its start.
                    EXPECT_LT(std::fabs(first[c] - last[c]), 0.05f) << ogg << " has a seam at its loop point";
                }
            }

            TSoundData data;
            ASSERT_TRUE(data.Load(("::assets/" + Rel(ogg, kAssets)).c_str())) << ogg;
            EXPECT_NEAR(data.GetDuration(), double(expected) / data.GetSampleRate(), 0.002) << ogg;
        }
    }
    EXPECT_GT(sounds, 0);
    // Hand-written sounds decode as well.
    for (const fs::path& ogg : Files(kAssets, ".ogg")) {
        TSoundData data;
        EXPECT_TRUE(data.Load(("::assets/" + Rel(ogg, kAssets)).c_str())) << ogg;
    }
}

// Every preset makes a sound as it stands, so a recipe can start from it.
TEST(DataChecks, EveryPresetRenders) {
    // Other checks work in the data folder; these files go to the test's home.
    const char* home = std::getenv("GK_TEST_HOME");
    ASSERT_NE(home, nullptr);
    int presets = 0;
    for (const fs::path& preset : Files(kSrc / "sound-presets", ".lua")) {
        ++presets;
        const std::string name = preset.stem().string();
        const fs::path recipe = fs::path(home) / ("preset_" + name + ".lua");
        std::ofstream(recipe) << "return preset('" << name << "', {})\n";
        const std::string command = std::string(GK_BINARY_DIR "/tools/soundgen/soundgen sfx ") +
                                    recipe.string() + " " + (fs::path(home) / (name + ".ogg")).string() +
                                    " " + kSrc.string();
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
    }
    EXPECT_GE(presets, 4);
}

struct FaceText {
    std::string face, key, text;
};

std::vector<FaceText> StringFaces() {
    std::vector<FaceText> out;
    for (const fs::path& p : Files(kSide, ".faces")) {
        std::istringstream in(ReadText(p));
        std::string line;
        while (std::getline(in, line)) {
            const size_t a = line.find('\t'), b = line.find('\t', a + 1);
            if (a == std::string::npos || b == std::string::npos) continue;
            out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
        }
    }
    return out;
}

// Every text resolves: its %name% references name texts that exist, its
// parameters are numbered, and no lone percent sign is left.
TEST(DataChecks, EveryTextResolves) {
    ASSERT_EQ(chdir(GK_DATA_DIR), 0);
    const std::vector<FaceText> texts = StringFaces();
    ASSERT_FALSE(texts.empty());
    for (const char* file : {"::assets/strings.xml", "::assets/strings/en/strings.xml"}) {
        TStringTable table;
        ASSERT_TRUE(table.LoadStringTable(file)) << file;
        str params[9] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
        for (const FaceText& t : texts) {
            DbgCapture capture;
            const str value = table.GetString(t.key.c_str(), 9, params);
            EXPECT_NE(std::string(value.c_str()), "#####") << t.key << " = " << t.text;
            EXPECT_TRUE(capture.lines().empty()) << t.key << ": " << capture.lines().front();
        }
    }
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("::assets/strings.xml"));
    EXPECT_EQ(std::string(table.GetString("app_title").c_str()), "Chocolate Shop");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, table.GetString("localizer_number_millions_format").c_str(), 1, 234,
                  567);
    EXPECT_EQ(std::string(buffer), "1,234,567");
}

std::vector<unsigned> CodePoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        unsigned cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k <= n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += static_cast<size_t>(n) + 1;
    }
    return out;
}

class Faces {
public:
    Faces() {
        FT_Init_FreeType(&mLibrary);
        Add("myriad_pro", GK_FACE_MYRIAD_PRO);
        Add("edwardian_medium", GK_FACE_EDWARDIAN_MEDIUM);
    }
    ~Faces() {
        for (auto& f : mFaces) FT_Done_Face(f.second);
        FT_Done_FreeType(mLibrary);
    }
    // Null for a face the game does not ship.
    FT_Face Get(const std::string& name) const {
        auto it = mFaces.find(name);
        return it == mFaces.end() ? nullptr : it->second;
    }

private:
    void Add(const char* name, const char* path) {
        FT_Face face = nullptr;
        if (FT_New_Face(mLibrary, path, 0, &face) == 0) mFaces[name] = face;
    }
    FT_Library mLibrary = nullptr;
    std::map<std::string, FT_Face> mFaces;
};

// A character the face lacks would be drawn from the fallback face: every
// character of every text must be in the face that shows it.
TEST(DataChecks, EveryCharacterIsInItsFace) {
    Faces faces;
    ASSERT_NE(faces.Get("myriad_pro"), nullptr);
    ASSERT_NE(faces.Get("edwardian_medium"), nullptr);
    for (const FaceText& t : StringFaces()) {
        FT_Face face = faces.Get(t.face);
        ASSERT_NE(face, nullptr) << t.key << ": no face " << t.face;
        for (unsigned cp : CodePoints(t.text)) {
            if (cp > 0x20) {
                EXPECT_NE(FT_Get_Char_Index(face, cp), 0u) << t.key << ": U+" << std::hex << cp;
            }
        }
    }
    // Texts written straight into scripts and screens show in the kit's face.
    for (const fs::path& p : Files(kHandData)) {
        if (p.extension() != ".lua" && p.extension() != ".xml") continue;
        for (unsigned cp : CodePoints(ReadText(p))) {
            if (cp >= 0x80) {
                EXPECT_NE(FT_Get_Char_Index(faces.Get("myriad_pro"), cp), 0u)
                    << p << ": U+" << std::hex << cp;
            }
        }
    }
}

bool DataFileExists(std::string name) {
    if (name.rfind("::assets/", 0) == 0) name = name.substr(9);
    if (name.rfind("assets/", 0) == 0) name = name.substr(7);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* ext : {"", ".png", ".jpg", ".xml", ".ogg", ".lua", ".mvec", ".anm"})
        if (fs::is_regular_file(kAssets / (name + ext))) return true;
    return false;
}

// Every data name a table refers to, and every data file a hand-written
// script or screen names, is in the data folder.
TEST(DataChecks, EveryNameReferredToExists) {
    for (const fs::path& refs : Files(kSide, ".refs")) {
        std::istringstream in(ReadText(refs));
        std::string line;
        while (std::getline(in, line)) {
            const std::string name = line.substr(0, line.find('\t'));
            EXPECT_TRUE(DataFileExists(name)) << refs.filename() << ": " << line;
        }
    }
    const std::regex literal("[\"']([A-Za-z0-9_/.:-]+\\.(png|jpg|xml|ogg|lua|mvec|anm))[\"']");
    for (const fs::path& p : Files(kHandData)) {
        if (p.extension() != ".lua" && p.extension() != ".xml") continue;
        const std::string text = ReadText(p);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
             ++it) {
            const std::string name = (*it)[1];
            if (name.find(':') != std::string::npos && name.rfind("::assets/", 0) != 0)
                continue;  // user: etc.
            EXPECT_TRUE(DataFileExists(name)) << p << " names " << name;
        }
    }
}

}  // namespace

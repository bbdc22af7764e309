// artgen makes pictures and animations that the framework reads back with
// the geometry their descriptions give.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "core/files/xmlnode.h"
#include "core/sprite/animationdata.h"
#include "gklib/support/datatree.h"

namespace {

const std::string kTool = GK_BINARY_DIR "/tools/artgen/artgen";

// A decoded picture, four bytes per pixel with the top row first. A width of 0 means the file
// could not be read, so tests check the width before they look at pixels.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool rgbaOnDisk = false;
    // Rows follow each other without padding: in a picture 20 wide, pixel (10, 10) starts at byte
    // (10 * 20 + 10) * 4 = 840. The coordinates must lie inside the picture, as nothing here
    // checks them. The cast makes the product size_t before it can overflow an int.
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Uses libpng's simplified API: the header is read first, then the pixels are converted to RGBA
// whatever the file holds. Failure at either stage returns an image of size 0.
Image ReadPng(const std::string& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // The format describes the file only until the next statement replaces it with the one wanted
    // in memory, so this has to be read first. Afterwards every picture would look like RGBA.
    image.rgbaOnDisk = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0 && (png.format & PNG_FORMAT_FLAG_COLOR) != 0;
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A file with a good header but damaged pixel data fails here, and the size is reset so that
    // callers see it as unreadable.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) image.width = image.height = 0;
    return image;
}

// A 4 x 4 red square whose pivot is its centre, and a 2 x 2 blue one.
const char* const kDescription = R"(
local red = [[<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#ff0000"/></svg>]]
return {
  name = "probe",
  parts = { red = { svg = red, pivot = { 2, 2 } }, blue = { file = "parts/blue.svg" } },
  frames = {
    { name = "tall", box = { -10, -20, 10, 0 }, draw = { { "red", x = 0, y = -10 } },
      anchors = { top = { 0, -20 }, hand = { 7, -4 } } },
    { name = "small", box = { -5, -5, 5, 5 }, draw = { { "blue", x = -5, y = -5 } }, alpha = 0.5,
      anchors = { top = { 0, -5 } } },
  },
  states = { { "idle", frames = { "small", 1 }, delay = 90, loop = true }, { "once", frames = { 2 } } },
  script = "-- a comment line, which must stay a line of its own\nfunction Extra() frames{1}; end\n",
  contract = { frames = 2, anchors = { "top" } },
}
)";

const char* const kBlue =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="2" fill="#0000ff"/></svg>)";

// Gives each test its own data tree and runs the tool on absolute paths inside it, so no test sees
// another's files.
class Artgen : public ::testing::Test {
protected:
    int Run(const std::string& args) { return TestDataTree::Run(kTool + " " + args + " 2>/dev/null"); }
    std::string Path(const std::string& rel) const { return tree.Root() + "/" + rel; }
    TestDataTree tree;
};

// Follows one description through the tool and back: the numbers in the boxes, anchors and draw
// lists must reappear in the loaded animation and in the pixels of the sheet.
TEST_F(Artgen, SheetGeometryReadsBackThroughTheAnimationLoader) {
    tree.Write("src/parts/blue.svg", kBlue);
    tree.Write("src/probe.lua", kDescription);
    // The arguments are the description, the XML to write, the folder that part files are looked
    // up in, and an optional depfile. The picture is not named: it lands beside the XML as
    // probe.png.
    ASSERT_EQ(Run("sheet " + Path("src/probe.lua") + " " + Path("assets/probe.xml") + " " + Path("src") +
                  " " + Path("probe.d")),
              0);
    // The scan comes after the tool has run, because the files loaded by bare name below did not
    // exist before.
    tree.Scan();
    TAnimationData anim;
    ASSERT_TRUE(anim.Load("probe.xml"));
    EXPECT_EQ(anim.mSequenceName, str("probe"));
    EXPECT_EQ(anim.mImage, str("probe.png"));
    ASSERT_EQ(anim.GetNumFrames(), 2);
    const TAnimationData::TFrame& tall = anim.mFrames[0];
    const TAnimationData::TFrame& small = anim.mFrames[1];
    EXPECT_EQ(tall.name, str("tall"));
    EXPECT_EQ(tall.width, 20);
    EXPECT_EQ(tall.height, 20);
    // The registration point is the rig's origin measured from the box's top left corner. Box {
    // -10, -20, 10, 0 } gives 0 - (-10) = 10 and 0 - (-20) = 20, and its size is 20 x 20.
    EXPECT_EQ(anim.GetRegistrationPoint(0), TPoint(10, 20));
    EXPECT_EQ(anim.GetRegistrationPoint(1), TPoint(5, 5));
    // Anchors are offsets from the registration point, as the scene places
    // children attached to them (and mirrors them with their parent).
    int x = 0, y = 0;
    ASSERT_TRUE(anim.GetAnchorPoint(0, "top", &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -20);
    ASSERT_TRUE(anim.GetAnchorPoint(0, "hand", &x, &y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, -4);
    ASSERT_TRUE(anim.GetAnchorPoint(1, "top", &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -5);
    // Anchors belong to a frame: "hand" is given for the first one only. Null outputs are passed
    // where just the presence of the anchor matters.
    EXPECT_FALSE(anim.GetAnchorPoint(1, "hand", nullptr, nullptr));
    EXPECT_FLOAT_EQ(tall.alpha, 1.0f);
    EXPECT_FLOAT_EQ(small.alpha, 0.5f);

    // The frames do not overlap, keep the padding, and the parts are drawn
    // where the rig put them.
    const bool apart = tall.x + tall.width + 2 <= small.x || small.x + small.width + 2 <= tall.x ||
                       tall.y + tall.height + 2 <= small.y || small.y + small.height + 2 <= tall.y;
    // A gap of two pixels along one axis is enough, so the test does not depend on whether the
    // packer puts the frames side by side or one above the other.
    EXPECT_TRUE(apart);
    const Image sheet = ReadPng(Path("assets/probe.png"));
    ASSERT_GT(sheet.width, 0);
    EXPECT_TRUE(sheet.rgbaOnDisk);
    // The red square's centre is at the rig's (0, -10): frame pixel (10, 10).
    const unsigned char* red = sheet.At(tall.x + 10, tall.y + 10);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[2], 0);
    EXPECT_EQ(red[3], 255);
    // The pivot (2, 2) sits on rig point (0, -10), so the 4 x 4 square covers frame pixels 8 to 11
    // both ways. Row 13 is therefore clear, even with a row of smoothing at the edge.
    EXPECT_EQ(sheet.At(tall.x + 10, tall.y + 13)[3], 0);  // below the square
    EXPECT_EQ(sheet.At(tall.x + 1, tall.y + 1)[3], 0);
    // Blue has no pivot, so its top left corner goes to (-5, -5), which is frame pixel (0, 0), and
    // it covers pixels 0 and 1. Its alpha is still 255 although the frame's is 0.5: that value
    // stays in the animation data and is not baked into the picture.
    const unsigned char* blue = sheet.At(small.x + 1, small.y + 1);
    EXPECT_EQ(blue[2], 255);
    EXPECT_EQ(blue[3], 255);
    EXPECT_EQ(sheet.At(small.x + 3, small.y + 3)[3], 0);

    // The script: one function per state (the first is DoAnim too), then
    // the description's own text, its lines kept.
    const std::string script = anim.mScript.c_str();
    // Frames are numbered from 1 in the script and may be given by name or number, so { "small", 1
    // } becomes 2,1.
    EXPECT_NE(script.find("function idle()\n    delay(90);\n    while true do\n        frames{2,1};"),
              std::string::npos)
        << script;
    // This state gives no delay and no loop, so it gets a delay of 60 and plays its frames once.
    EXPECT_NE(script.find("function once()\n    delay(60);\n    frames{2};\nend\n"), std::string::npos);
    EXPECT_NE(script.find("DoAnim = idle;"), std::string::npos);
    EXPECT_NE(script.find("-- a comment line, which must stay a line of its own\nfunction Extra()"),
              std::string::npos);

    // The depfile names the description and the part file it read.
    const std::string dep = tree.Read("probe.d");
    EXPECT_NE(dep.find("src/probe.lua"), std::string::npos);
    EXPECT_NE(dep.find("src/parts/blue.svg"), std::string::npos);
}

// A family: one rig (parts made from a parameter table, frames and anchors
// from one geometry) and a short description per member.
TEST_F(Artgen, AFamilyComesFromOneRigAndAParameterTable) {
    // The rig file returns a function, and each member calls it with its own table. The box grows
    // by one pixel per frame while the body stays 10 high, so a frame's height tells which one was
    // read.
    tree.Write("src/rigs/jar.lua",
               "return function(p)\n"
               "  local svg = string.format([[<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='10'>"
               "<rect width='%d' height='10' fill='%s'/></svg>]], p.w, p.w, p.colour)\n"
               "  local frames = {}\n"
               "  for i = 1, p.count do\n"
               "    table.insert(frames, { name = 'f' .. i, box = { -p.w / 2, -10 - i, p.w / 2, 0 },\n"
               "      draw = { { 'body', x = 0, y = 0 } }, anchors = { lid = { 0, -10 } } })\n"
               "  end\n"
               "  return { parts = { body = { svg = svg, pivot = { p.w / 2, 10 } } }, frames = frames }\n"
               "end\n");
    tree.Write("src/sheets/red.lua",
               "return include('rigs/jar.lua')({ w = 8, colour = '#ff0000', count = 2 })");
    tree.Write("src/sheets/green.lua",
               "return include('rigs/jar.lua')({ w = 12, colour = '#00ff00', count = 3 })");
    for (const char* member : {"red", "green"})
        ASSERT_EQ(Run("sheet " + Path(std::string("src/sheets/") + member + ".lua") + " " +
                      Path(std::string("assets/") + member + ".xml") + " " + Path("src") + " " +
                      Path(std::string(member) + ".d")),
                  0);
    tree.Scan();
    TAnimationData red, green;
    ASSERT_TRUE(red.Load("red.xml"));
    ASSERT_TRUE(green.Load("green.xml"));
    EXPECT_EQ(red.GetNumFrames(), 2);
    EXPECT_EQ(green.GetNumFrames(), 3);
    int x = 0, y = 0;
    ASSERT_TRUE(green.GetAnchorPoint(2, "lid", &x, &y));
    EXPECT_EQ(x, 0);    // the centre of the jar, where it is registered
    EXPECT_EQ(y, -10);  // 10 above its base
    // The third frame has i = 3 and p.w = 12, so its box is { -6, -13, 6, 0 } and the origin lies
    // at (6, 13).
    EXPECT_EQ(green.GetRegistrationPoint(2), TPoint(6, 13));
    const Image sheet = ReadPng(Path("assets/green.png"));
    ASSERT_GT(sheet.width, 0);
    const TAnimationData::TFrame& f = green.mFrames[2];
    // The body is 10 high and stands on the base of a frame 13 high, so it fills rows 3 to 12. Row
    // 8 is inside it and row 1 above it.
    EXPECT_EQ(sheet.At(f.x + 6, f.y + 8)[1], 255);  // the body, drawn from the rig's colour
    EXPECT_EQ(sheet.At(f.x + 6, f.y + 1)[3], 0);    // above it, empty
    // A file pulled in through include has to be in the depfile too, or a change to the rig would
    // not rebuild its members.
    EXPECT_NE(tree.Read("green.d").find("src/rigs/jar.lua"), std::string::npos);
}

// A placeholder may draw a part that does not exist, here 'nopart', which the refusal test shows
// to be an error in an ordinary description. Sizes and anchors come from the boxes alone.
TEST_F(Artgen, PlaceholdersKeepSizesAnchorsAndAreMarked) {
    tree.Write("src/ph.lua",
               "return { placeholder = true, frames = {"
               " { name = 'a', box = { -16, -32, 16, 0 }, draw = { { 'nopart' } }, anchors = { head = { 0, "
               "-30 } } },"
               " { name = 'b', box = { 0, 0, 24, 24 } } } }");
    ASSERT_EQ(Run("sheet " + Path("src/ph.lua") + " " + Path("assets/ph.xml") + " " + Path("src")), 0);
    tree.Scan();
    TAnimationData anim;
    ASSERT_TRUE(anim.Load("ph.xml"));
    EXPECT_EQ(anim.mSource, str("placeholder:ph.lua"));
    ASSERT_EQ(anim.GetNumFrames(), 2);
    EXPECT_EQ(anim.mFrames[0].width, 32);
    EXPECT_EQ(anim.mFrames[0].height, 32);
    EXPECT_EQ(anim.GetRegistrationPoint(0), TPoint(16, 32));
    EXPECT_TRUE(anim.GetAnchorPoint(0, "head", nullptr, nullptr));
    EXPECT_EQ(anim.mScript, TAnimationData::DefaultScript(2));  // no script written: the default one
    const Image sheet = ReadPng(Path("assets/ph.png"));
    ASSERT_GT(sheet.width, 0);
    // Frame 'b' has no draw list at all, so whatever is opaque here was put there by the
    // placeholder mode.
    EXPECT_GT(sheet.At(anim.mFrames[1].x + 3, anim.mFrames[1].y + 3)[3], 0);  // a filled box
}

// Status 1 means the description was read and refused, 2 that the command line itself was wrong.
// The two are kept apart so a build can tell them from each other.
TEST_F(Artgen, RefusesBadDescriptionsAndLeavesNoOutput) {
    tree.Write("src/parts/blue.svg", kBlue);
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"nopart", "return { frames = { { box = { 0, 0, 4, 4 }, draw = { { 'missing' } } } } }"},
        {"nobox", "return { frames = { { name = 'x' } } }"},
        {"noframes", "return { frames = {} }"},
        {"badscript", "return { frames = { { box = { 0, 0, 4, 4 } } }, script = 'function (' }"},
        {"badstate",
         "return { frames = { { box = { 0, 0, 4, 4 } } }, states = { { 'go', frames = { 'nope' } } } }"},
        {"escape", "return { parts = { p = { file = '../x.svg' } }, frames = { { box = { 0, 0, 4, 4 } } } }"},
        {"io", "io.open('x', 'w') return {}"},
        {"toolarge", "return { frames = { { box = { 0, 0, 2000, 4 } } } }"},
        {"notsvg", "return { parts = { p = { svg = 'hello' } }, frames = { { box = { 0, 0, 4, 4 } } } }"},
        {"nosize",
         "return { parts = { p = { svg = '<svg xmlns=\"http://www.w3.org/2000/svg\"/>' } },"
         " frames = { { box = { 0, 0, 4, 4 } } } }"},
    };
    // Each description has its own name, so an output left by one case cannot hide or cause the
    // failure of another.
    for (const auto& c : cases) {
        tree.Write(std::string("src/") + c.name + ".lua", c.text);
        EXPECT_EQ(Run("sheet " + Path(std::string("src/") + c.name + ".lua") + " " +
                      Path(std::string("assets/") + c.name + ".xml") + " " + Path("src")),
                  1)
            << c.name;
        EXPECT_FALSE(tree.Exists(std::string("assets/") + c.name + ".xml")) << c.name;
    }
    EXPECT_EQ(Run("sheet only-two-arguments"), 2);
    // Three arguments are enough for a sheet, but the output here is named .png where the accepted
    // calls name an .xml.
    EXPECT_EQ(Run("sheet a.lua a.png src"), 2);
    EXPECT_EQ(Run("paint a b"), 2);
}

TEST_F(Artgen, SvgIsRenderedAtItsOwnSizeAsRgba) {
    tree.Write("a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2">)"
                        R"(<rect width="3" height="2" fill="#336699"/></svg>)");
    ASSERT_EQ(Run("svg " + Path("a.svg") + " " + Path("assets/a.png")), 0);
    const Image image = ReadPng(Path("assets/a.png"));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_TRUE(image.rgbaOnDisk);  // opaque pictures keep their alpha channel
    // The last pixel of the last row, so a picture cut short or shifted would show. The bytes are
    // in the order of the colour's hex digits.
    const unsigned char* p = image.At(2, 1);
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x66);
    EXPECT_EQ(p[2], 0x99);
    EXPECT_EQ(p[3], 255);

    // One pixel over a limit of 1024 is refused, and so is a width that is not a whole number, as
    // in the next case.
    tree.Write("big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1025" height="2"/>)");
    EXPECT_EQ(Run("svg " + Path("big.svg") + " " + Path("assets/big.png")), 1);
    tree.Write("half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2.5" height="2"/>)");
    EXPECT_EQ(Run("svg " + Path("half.svg") + " " + Path("assets/half.png")), 1);
    EXPECT_EQ(Run("svg " + Path("missing.svg") + " " + Path("assets/m.png")), 1);
    EXPECT_FALSE(tree.Exists("assets/big.png"));
}

TEST_F(Artgen, ContactSheetLeavesPlaceholdersOutOfTheFinalOne) {
    tree.Write("src/ph.lua", "return { placeholder = true, frames = { { box = { 0, 0, 8, 8 } } } }");
    tree.Write("a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    ASSERT_EQ(Run("sheet " + Path("src/ph.lua") + " " + Path("assets/ph.xml") + " " + Path("src")), 0);
    ASSERT_EQ(Run("svg " + Path("a.svg") + " " + Path("assets/a.png")), 0);
    // The copies are made from the finished a.png, so the svg run has to come first. Five copies,
    // a.png and ph.png make the seven pictures; they also show that subfolders are searched.
    for (int i = 0; i < 5; ++i)
        tree.Write("assets/more/p" + std::to_string(i) + ".png", tree.Read("assets/a.png"));
    ASSERT_EQ(Run("contact " + Path("all.png") + " " + Path("assets")), 0);
    ASSERT_EQ(Run("contact " + Path("final.png") + " " + Path("assets") + " --final"), 0);
    // Seven pictures take two rows of six; without the placeholder sheet
    // the six others fit in one.
    const Image all = ReadPng(Path("all.png")), final = ReadPng(Path("final.png"));
    ASSERT_GT(all.width, 0);
    EXPECT_EQ(all.width, final.width);
    EXPECT_GT(all.height, final.height);
    tree.Write("assets/more/p0.png", "");  // unreadable pictures are labelled, not fatal
    EXPECT_EQ(Run("contact " + Path("again.png") + " " + Path("assets")), 0);
}

}  // namespace

// The kit's default face "fonts/myriad_pro.mvec", generated into the build
// tree's data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/text/fontdata.h"
#include "core/text/mvecfont.h"

namespace {

TEST(KitFace, IsADataFileOfItsOwnWithItsLicence) {
    ASSERT_TRUE(gkSetWorkingFolder(GK_DATA_DIR));
    TFile::ScanForResources();
    ASSERT_TRUE(TFile::Exists(str("fonts/myriad_pro.mvec")));

    TFontData fonts;
    TMvecFont* face = fonts.GetMvec(str("fonts/myriad_pro.mvec"));
    TMvecFont* fallback = fonts.GetMvec(str("fonts/default.mvec"));
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face, fallback);  // it read as a font, not replaced by the fallback
    EXPECT_EQ(fonts.GetFontCount(), 2);

    // Every code of the generator's ranges, scaled like every face.
    EXPECT_EQ(face->GetGlyphCount(), 468);
    EXPECT_FLOAT_EQ(face->GetAscent(), 137.234375f);
    for (unsigned long c = 0x20; c <= 0x7E; ++c) {
        ASSERT_GE(face->GetGlyphIndex(c), 0) << c;
    }
    const int m = face->GetGlyphIndex('m');
    const int i = face->GetGlyphIndex('i');
    EXPECT_GT(face->GetGlyphAdvance(m), face->GetGlyphAdvance(i));
    EXPECT_GT(face->GetGlyphMaxX(m), face->GetGlyphMinX(m));
    // Another outline font than the fallback's: the letters differ.
    EXPECT_NE(face->GetGlyphAdvance(m), fallback->GetGlyphAdvance(fallback->GetGlyphIndex('m')));

    std::ifstream licence(std::string(GK_DATA_DIR) + "/assets/fonts/myriad_pro.mvec.copyright");
    std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Apache"), std::string::npos);
    TFile::ShutDownFileSystem();
}

}  // namespace

// Option buttons: the pictures Init adds ("dark" icons tinted, a stripe
// hiding the icon), the quality tint, a click choosing the option (also on
// a locked machine, and with the machine gone), the hover swap after half a
// second and a fade reversed part way.
#include "game/machines/vmachinebutton.h"

#include <gtest/gtest.h>

#include "game/machines/vmixer.h"
#include "game/scene/valphaeffect.h"
#include "tests/game/machines/machinefixture.h"

namespace {

class MachineButtonTest : public MachineFixture {
protected:
    MachineButtonTest() {
        shop.services->Activate("kMixer1");
        shop.services->Activate("kMixer2");
        shop.services->Activate("kMixer3");
        floor->AddPoint("avatar", "station00", 0, 0);
        station = Station(kStationMixer, R"(def = { stationType = 2, machines = { mixer = { selections = {
            button1 = button(0, 'mix0'), button2 = button(1, nil), button3 = button(2, 'mix2') } } } })");
        mixer = station->GetMachine("mixer");
        mixer->GetButton("button2")->SetAttribute("icon", "dark");
        mixer->GetButton("button2")->SetUpgraded(false);
        mixer->GetButton("button2")->Init();
    }
    boost::shared_ptr<VStation> station;
    boost::shared_ptr<VMachine> mixer;
};

TEST_F(MachineButtonTest, PicturesAndTints) {
    boost::shared_ptr<VMachineButton> striped = mixer->GetButton("button1");
    EXPECT_EQ(striped->GetType(), str("machine button"));
    EXPECT_EQ(striped->mLayer, 10);
    ASSERT_TRUE(striped->GetIcon());
    ASSERT_TRUE(striped->GetStripe());
    EXPECT_FALSE(striped->GetIcon()->IsVisible());
    EXPECT_TRUE(striped->GetStripe()->IsVisible());
    EXPECT_EQ(striped->GetIcon()->GetCurrentState(), str("mix0"));

    boost::shared_ptr<VMachineButton> dark = mixer->GetButton("button2");
    ASSERT_TRUE(dark->GetIcon());
    EXPECT_FALSE(dark->GetStripe());
    EXPECT_TRUE(dark->GetIcon()->IsVisible());
    EXPECT_EQ(dark->GetIcon()->mDrawSpec.mTint.r, 0.5f);
    EXPECT_EQ(dark->GetIcon()->mDrawSpec.mTint.b, 1.0f);
    // Without a stripe the swap is only recorded.
    dark->SwapVisual(true);
    EXPECT_TRUE(dark->IsShowingIcon());
    EXPECT_FALSE(dark->GetIconFade());

    striped->SetUpgraded(true);
    EXPECT_TRUE(striped->GetChildren().empty());
    EXPECT_EQ(striped->mDrawSpec.mTint.r, 0.0f);
    EXPECT_EQ(striped->mDrawSpec.mTint.g, 1.0f);
    striped->SetUpgraded(false);  // leaves the tint
    EXPECT_EQ(striped->mDrawSpec.mTint.r, 0.0f);
    striped->Init();
    EXPECT_TRUE(striped->GetStripe());
}

TEST_F(MachineButtonTest, ClickChoosesTheOptionAndWalksOverEvenWhenLocked) {
    mixer->GetButton("button3")->OnClick();
    EXPECT_EQ(mixer->GetOption(), 2);
    EXPECT_EQ(floor->player->queue.size(), 1u);
    mixer->Activate();
    mixer->GetButton("button1")->OnClick();
    EXPECT_EQ(mixer->GetOption(), -1);
    EXPECT_EQ(floor->player->queue.size(), 2u);
    EXPECT_EQ(station->GetClickedMachines().size(), 2u);

    // A button whose machine is gone does nothing but its sound.
    boost::shared_ptr<VMachineButton> orphan = VMachineButton::Create(VMachine::Create());
    orphan->OnClick();
    EXPECT_FALSE(orphan->GetMachine());
}

TEST_F(MachineButtonTest, HoverSwapsAfterHalfASecondAndAReversedFadeGoesOnFromItsAlpha) {
    boost::shared_ptr<VMachineButton> button = mixer->GetButton("button1");
    button->OnMouseHover(500);
    EXPECT_FALSE(button->IsShowingIcon());
    button->OnMouseHover(501);
    EXPECT_TRUE(button->IsShowingIcon());
    ASSERT_TRUE(button->GetIconFade());
    EXPECT_TRUE(button->GetIcon()->IsVisible());
    EXPECT_EQ(button->GetIconFade()->GetAlpha(), 0.0f);
    EXPECT_EQ(button->GetStripeFade()->GetAlpha(), 1.0f);

    Step(station, 200);
    const float icon = button->GetIconFade()->GetAlpha();
    const float stripe = button->GetStripeFade()->GetAlpha();
    EXPECT_NEAR(icon, 0.667f, 0.05f);
    EXPECT_NEAR(stripe, 0.333f, 0.05f);

    // Leaving now fades the stripe back in from where it had got to.
    button->DoEvent(VSprite::kSpriteMouseLeave, TPoint(0, 0), TDrawSpec(), -1);
    EXPECT_FALSE(button->IsShowingIcon());
    EXPECT_EQ(button->GetStripeFade()->GetAlpha(), stripe);
    EXPECT_EQ(button->GetIconFade()->GetAlpha(), icon);
    EXPECT_TRUE(button->GetStripe()->IsVisible());

    // When the icon has faded out it is hidden and its fade dropped.
    Step(station, 400);
    EXPECT_FALSE(button->GetIconFade());
    EXPECT_FALSE(button->GetIcon()->IsVisible());
    EXPECT_EQ(button->GetStripeFade()->GetAlpha(), 1.0f);
}

TEST_F(MachineButtonTest, EnteringTheButtonLightsTheMachine) {
    boost::shared_ptr<VMachineButton> button = mixer->GetButton("button1");
    button->DoEvent(VSprite::kSpriteMouseEnter, TPoint(0, 0), TDrawSpec(), -1);
    EXPECT_TRUE(mixer->IsHover());
    button->DoEvent(VSprite::kSpriteMouseLeave, TPoint(0, 0), TDrawSpec(), -1);
    EXPECT_FALSE(mixer->IsHover());
}

}  // namespace

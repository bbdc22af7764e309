// A sprite's animation script plays sound effects through the game's sound
// layer ("playsound"), on the silent output.
#include "game/scene/vsprite.h"

#include <gtest/gtest.h>

#include "core/script/script.h"
#include "game/app/vsoundmanager.h"
#include "game/support/gametestenv.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luaeval.h"

namespace {

TEST(SpriteSoundTest, PlaysoundStartsAnEffectOfTheSoundLayer) {
    GameTestEnv g;
    g.WriteTone("audio/sfx/click.ogg", 0.2);
    boost::shared_ptr<VSprite> sprite = VSprite::Create("bell");
    sprite->NewScript();
    lua_State* L = sprite->GetScript()->GetState();
    EXPECT_EQ(LuaEval(L, "playsound('audio/sfx/click.ogg', false)"), "false");  // no sound layer yet

    VSoundManager::CreateSoundManager();
    EXPECT_EQ(LuaEval(L, "playsound('audio/sfx/click.ogg', false)"), "true");
    {
        DbgCapture dbg;
        EXPECT_EQ(LuaEval(L, "playsound('audio/sfx/missing.ogg', true)"), "false");
        EXPECT_TRUE(dbg.contains("VSoundManager: Asset Missing (audio/sfx/missing.ogg)"));
    }
    // A fresh script (a new texture, say) has the global again.
    sprite->SetTexture(boost::shared_ptr<TTexture>());
    L = sprite->GetScript()->GetState();
    EXPECT_EQ(LuaEval(L, "playsound('audio/sfx/click.ogg', false)"), "true");
    VSoundManager::DeleteSoundManager();
}

}  // namespace

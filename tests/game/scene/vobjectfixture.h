// The scene objects' tests: the scene tests' environment (null display,
// platform, clock), a Lua state to write definitions in, and faked textures
// entered in the level asset catalogue under file names, so visuals find
// them there without loading anything.
#ifndef GAME_TESTS_SCENE_VOBJECTFIXTURE_H
#define GAME_TESTS_SCENE_VOBJECTFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "core/render/texture.h"
#include "core/script/luatable.h"
#include "core/script/script.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "gklib/support/luaeval.h"
#include "tests/game/scene/scenetestenv.h"

class ObjectTest : public ::testing::Test {
protected:
    ObjectTest() : script(new TScript(nullptr)) { VAssetManager::GetInstance()->ReleaseAssets(); }
    ~ObjectTest() override {
        VAssetManager::GetInstance()->ReleaseAssets();
        delete script;
    }

    lua_State* L() { return script->GetState(); }

    // The style of the table the code leaves in the global "def".
    boost::shared_ptr<VLuaStyle> Def(const char* code) {
        EXPECT_EQ(LuaRun(L(), code), "");
        lua_getglobal(L(), "def");
        return VLuaStyle::Adopt(new TLuaTable(L()), boost::shared_ptr<VLuaStyle>());
    }

    // A blank w x h texture the catalogue hands out for `file`.
    boost::shared_ptr<TTexture> Fake(const char* file, unsigned w = 8, unsigned h = 8) {
        boost::shared_ptr<TTexture> texture = TTexture::Create(w, h, true);
        EXPECT_TRUE(texture);
        VAssetManager::GetInstance()->AddAsset(file, texture);
        return texture;
    }

    SceneTestEnv env;
    TScript* script;
};

#endif  // GAME_TESTS_SCENE_VOBJECTFIXTURE_H

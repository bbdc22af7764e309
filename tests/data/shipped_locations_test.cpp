// The shipped shops, loaded the way the game loads them: the gameplay screen
// built by the real scripts/shop.lua over the built data folder, then every
// story level set up in it, so a location style, a level or a script that
// names a missing file, kind, station or sub-table fails here and not in
// play.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/audio/sound.h"
#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "core/script/luatable.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "game/app/tsettings.h"
#include "game/app/vsound.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/app/windowtypes.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vcustomervendor.h"
#include "game/customers/vthoughtbubble.h"
#include "game/levels/sflevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vstation.h"
#include "game/scene/vasset.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vobject.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vspritespider.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vbackground.h"
#include "game/shop/vcustomerdata.h"
#include "game/shop/vplayer.h"
#include "game/support/gametestenv.h"
#include "gklib/support/luaeval.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuilt = fs::path(GK_DATA_DIR) / "assets";

// The sub-tables every location style carries, and its music.
const char* const kSubTables[] = {"chocolates", "stations",   "objects", "customers",
                                  "player",     "background", "plot"};

// Gathers every sprite of a scene, children included.
class Collect : public VSpriteSpider {
public:
    bool Process(boost::shared_ptr<VSprite> sprite) override {
        sprites.push_back(sprite);
        return true;
    }
    std::vector<boost::shared_ptr<VSprite>> sprites;
};

// A data name as the scripts write it: with its extension, or a picture or
// animation named without one.
bool Built(const std::string& name) {
    if (fs::is_regular_file(kBuilt / name)) return true;
    for (const char* ext : {".png", ".jpg", ".xml"})
        if (fs::is_regular_file(kBuilt / (name + ext))) return true;
    return false;
}

class ShippedLocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's data tree reads the built data folder itself.
        const fs::path assets = fs::path(g.Tree().Root()) / "assets";
        fs::remove_all(assets);
        fs::create_directory_symlink(kBuilt, assets);
        g.Tree().Scan();
        ASSERT_TRUE(
            TPlatform::GetInstance()->GetStringTable()->LoadStringTable(str("strings/en/strings.xml")));
        RegisterWindowTypes(g.env.Manager());
        TSettings::CreateSettings();
        gSettings->CreateNewUser(str("Ann"));
        VSoundManager::CreateSoundManager();
        // The screen as the game builds it when the player presses Play.
        ASSERT_EQ(LuaRun(g.L(), "PushModal('shop') ReadFile('scripts/shop.lua')"), "");
        shop = ShopWindow::GetInstance();
        ASSERT_TRUE(shop) << "scripts/shop.lua made no gameplay screen";
    }
    void TearDown() override {
        if (TModalWindow* modal = g.env.Manager()->GetTopModalWindow()) modal->DestroyAllChildren();
        g.env.Manager()->ClearDestroyedWindows();
        VAssetManager::GetInstance()->ReleaseAssets();
        TSettings::DeleteSettings();
        VLevelManager::DestroyInstance();
        VValueManager::DestroyInstance();
        VSoundManager::DeleteSoundManager();
    }

    // Plays level n from its set-up: its level object.
    boost::shared_ptr<SFLevel> SetUpLevel(int n) {
        VLevelManager::GetInstance()->SetCurrentLevel(n);
        shop->LevelSetup();
        return shop->GetLevelObject();
    }

    // Every "file" named at any depth of the table a Lua expression gives.
    std::vector<std::string> FilesOf(const std::string& expression) {
        const std::string walk =
            "local names, seen = {}, {} "
            "local function walk(t) if seen[t] then return end seen[t] = true "
            "  for k, v in pairs(t) do "
            "    if k == 'file' and type(v) == 'string' then names[#names + 1] = v end "
            "    if type(v) == 'table' then walk(v) end end end "
            "walk(" +
            expression + ") gFiles = table.concat(names, '\\n')";
        EXPECT_EQ(LuaRun(g.L(), walk.c_str()), "") << expression;
        std::vector<std::string> out;
        std::string text = LuaEval(g.L(), "gFiles");
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }

    GameTestEnv g;
    ShopWindow* shop = nullptr;
};

// Each of the six locations has a style of its own with every sub-table,
// an empty plot, a song of its own and only files that were built.
TEST_F(ShippedLocationsTest, EveryLocationHasItsOwnCompleteStyle) {
    std::set<std::string> songs;
    for (const char* location : ShopWindow::kLocations) {
        SCOPED_TRACE(location);
        boost::shared_ptr<VLuaStyle> style = shop->GetLocationStyle(str(location));
        ASSERT_TRUE(style && style->Exists()) << "no location_" << location << " in scripts/shop.lua";
        for (const char* sub : kSubTables) {
            std::unique_ptr<TLuaTable> table(style->GetTable(sub, 0));
            EXPECT_TRUE(table) << "no \"" << sub << "\" table";
        }
        boost::shared_ptr<VLuaStyle> plot = style->GetStyle("plot", 0);
        ASSERT_TRUE(plot && plot->Exists());
        TLuaObjectWrapper* key = nullptr;
        EXPECT_FALSE(plot->GetNext(&key)) << "the plot table is empty until the plot exists";

        const std::string song = style->GetString("music_01", str(), 0).c_str();
        EXPECT_TRUE(Built(song)) << "music_01 \"" << song << "\"";
        EXPECT_TRUE(songs.insert(song).second) << song << " is another location's song too";

        const std::string path = std::string("ReadFile('locations/") + location + "/style.lua')";
        std::vector<std::string> files = FilesOf(path);
        EXPECT_FALSE(files.empty());
        int own = 0;
        for (const std::string& file : files) {
            EXPECT_TRUE(Built(file)) << "names " << file;
            if (file.rfind(std::string("shop/") + location + "/background_", 0) == 0) ++own;
        }
        EXPECT_EQ(own, 3) << "the background's three looks are its own pictures";
    }
    // The posse that visits every shop.
    for (const std::string& file : FilesOf("select(3, dofile('scripts/customers.lua'))")) {
        EXPECT_TRUE(Built(file)) << "the posse names " << file;
    }
}

// Every story level sets up in its location's shop: the level's location
// has a style, its scripted customers are kinds of that shop and sit at
// customer tables, and the location's song plays. At the first level of
// each location every object of the shop (stations, machines, player,
// background, customers and their objects) finds its pictures.
TEST_F(ShippedLocationsTest, EveryLevelSetsUpInItsLocationsShop) {
    std::string previous;
    std::set<std::string> visited;
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        boost::shared_ptr<SFLevel> level = SetUpLevel(n);
        ASSERT_TRUE(level);
        const std::string location = level->mLocation.c_str();
        boost::shared_ptr<VLuaStyle> style = shop->GetLocationStyle(level->mLocation);
        ASSERT_TRUE(style && style->Exists()) << "level location \"" << location << "\" has no shop";
        EXPECT_TRUE(visited.count(location) == 0 || location == previous)
            << "a location's levels follow each other";

        // Scripted customers: each one a kind of the catalogue, at a table.
        EXPECT_EQ(shop->GetScheduledCustomers().size(), level->mCustomers.size())
            << "a scripted customer's kind is not in the shop's catalogue";
        for (const boost::shared_ptr<VCustomerData>& c : level->mCustomers) {
            EXPECT_TRUE(shop->GetCustomerVendor()->GetCustomer(c->mType)) << "kind " << c->mType.c_str();
            if (!std::string(c->mStation.c_str()).empty()) {
                boost::shared_ptr<VStation> table = shop->GetStationByName(c->mStation);
                ASSERT_TRUE(table) << c->mStation.c_str();
                EXPECT_EQ(table->GetStationType(), kStationCustomerTable) << c->mStation.c_str();
            }
        }

        // The location's song.
        const boost::shared_ptr<VSound>& music = VSoundManager::GetInstance()->GetCurrentMusic();
        ASSERT_TRUE(music && music->GetSound()) << "music_01 did not load";
        EXPECT_EQ(music->GetSound()->GetName(), style->GetString("music_01", str(), 0));

        if (location == previous) continue;
        previous = location;
        visited.insert(location);

        // Every picture of the shop's objects.
        boost::shared_ptr<Collect> all(new Collect);
        shop->GetManager()->ForEachSprite(all, true);
        int objects = 0;
        for (const boost::shared_ptr<VSprite>& sprite : all->sprites) {
            boost::shared_ptr<VObject> object = boost::dynamic_pointer_cast<VObject>(sprite);
            if (!object) continue;
            ++objects;
            // Each asset's "default" picture (assets whose states are named
            // otherwise, such as a button's icons by selection, have none),
            // and the picture the object shows now.
            for (const auto& asset : object->GetAssets()) {
                if (asset.second->HasState(str("default"))) {
                    EXPECT_TRUE(asset.second->GetTexture(str("default")))
                        << sprite->GetName().c_str() << ": asset " << asset.first.c_str() << " ("
                        << asset.second->GetFile(str("default")).c_str() << ")";
                }
            }
            if (boost::shared_ptr<VAsset> shown = object->GetCurrentAsset()) {
                EXPECT_TRUE(shown->GetTexture(object->GetCurrentState()))
                    << sprite->GetName().c_str() << ": asset " << shown->GetName().c_str() << " state "
                    << object->GetCurrentState().c_str();
            }
        }
        EXPECT_GT(objects, 8) << "the stations, the player and the background";
        ASSERT_TRUE(shop->GetPlayer());
        EXPECT_FALSE(shop->GetStations().empty());

        // The background's three looks: three pictures of this location.
        boost::shared_ptr<VBackground> background = shop->GetBackground();
        ASSERT_TRUE(background);
        auto it = background->GetAssets().find(str("background"));
        ASSERT_NE(it, background->GetAssets().end());
        std::set<std::string> looks;
        for (const char* look : {"default", "upgrade1", "upgrade2"}) {
            EXPECT_TRUE(it->second->HasState(str(look))) << look;
            EXPECT_TRUE(it->second->GetTexture(str(look))) << look;
            looks.insert(it->second->GetFile(str(look)).c_str());
        }
        EXPECT_EQ(looks.size(), 3u);
        for (const std::string& file : looks) {
            EXPECT_NE(file.find("shop/" + location + "/"), std::string::npos) << file;
        }

        // The customers: the posse and the locals, each with its body and
        // face, and the objects each one carries.
        boost::shared_ptr<VCustomerVendor> vendor = shop->GetCustomerVendor();
        EXPECT_FALSE(vendor->GetPosse().empty());
        EXPECT_FALSE(vendor->GetLocals().empty()) << "the shop's own customers";
        for (const auto& local : vendor->GetLocals()) {
            EXPECT_EQ(vendor->GetPosse().count(local.first), 0u)
                << local.first.c_str() << ": a posse kind of that name is handed out in its place";
        }
        for (const VCustomerVendor::KindMap* kinds : {&vendor->GetPosse(), &vendor->GetLocals()}) {
            for (const auto& kind : *kinds) {
                SCOPED_TRACE("customer " + std::string(kind.first.c_str()));
                EXPECT_FALSE(std::string(kind.first.c_str()).empty()) << "a kind without a name";
                boost::shared_ptr<VCustomer> customer = vendor->GetCustomer(kind.first);
                ASSERT_TRUE(customer);
                auto base = customer->GetAssets().find(str("base"));
                ASSERT_NE(base, customer->GetAssets().end());
                EXPECT_TRUE(base->second->GetTexture(str("default")));
                auto face = customer->GetStatics().find(str("static_face"));
                ASSERT_NE(face, customer->GetStatics().end()) << "no face";
                for (const auto& asset : face->second->GetAssets()) {
                    for (const char* mood : {"default", "happy", "neutral", "annoyed", "angry", "menu"}) {
                        EXPECT_TRUE(asset.second->HasState(str(mood))) << mood;
                        EXPECT_TRUE(asset.second->GetTexture(str(mood))) << mood;
                    }
                }
                for (const char* idle : {"idle_happy", "idle_angry"}) {
                    auto part = customer->GetIdles().find(str(idle));
                    ASSERT_NE(part, customer->GetIdles().end()) << idle;
                    for (const auto& asset : part->second->GetAssets()) {
                        EXPECT_TRUE(asset.second->GetTexture(str("default"))) << idle;
                    }
                }
            }
        }
        for (boost::shared_ptr<VObject> carried :
             {boost::static_pointer_cast<VObject>(vendor->GetThoughtBubble()), vendor->GetMenu(),
              vendor->GetMoney(), boost::static_pointer_cast<VObject>(vendor->GetOrderables())}) {
            ASSERT_TRUE(carried);
            EXPECT_FALSE(carried->GetAssets().empty());
            for (const auto& asset : carried->GetAssets()) {
                EXPECT_TRUE(asset.second->GetTexture(str("default"))) << asset.first.c_str();
            }
        }
    }
    EXPECT_EQ(visited.size(), 6u) << "the levels visit the six locations";
}

}  // namespace

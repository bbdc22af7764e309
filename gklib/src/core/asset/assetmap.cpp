/*
 * Loads assets by name and holds strong shares of them, which keeps the registry's weak entries
 * alive. AddAsset resolves the name to an existing file, lets the extension pick the loader, then
 * stores the result under the requested name in both the registry and the map. GetAsset looks only
 * in the map and loads nothing.
 */
#include "core/asset/assetmap.h"

#include "core/asset/assetmanager.h"
#include "core/audio/sound.h"
#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/render/texture.h"
#include "core/render/texturedata.h"
#include "core/script/scriptcode.h"
#include "core/sprite/animatedtexture.h"
#include "core/sprite/model.h"

namespace {

// The first existing candidate wins: with both "ui/ok.xml" and "ui/ok.png" present, "ui/ok" loads
// the xml.
const char* const kExtensions[] = {".xml", ".anm", ".jpg", ".png", ".ogg", ".mesh", ".lua"};

str WithSlashes(str name) {
    name.replace(str("\\"), str("/"), str::kReplaceAll);
    return name;
}

// The number after the first "group=" of the options; 0 without.
int GroupOf(const str& options) {
    const unsigned int at = options.find(str("group="));
    if (at == str::kNotFound) {
        return 0;
    }
    // Skips the six characters of "group=": in "?group=3" the match is at 1, so the number is read
    // from 7.
    return options.substr(at + 6).to_int();
}

}  // namespace

TAssetMap::TAssetMap() {}

TAssetMap::~TAssetMap() {}

boost::shared_ptr<TAsset> TAssetMap::GetAsset(str name) const {
    // Needs the same slash form as AddAsset's keys; find, unlike operator[], adds no entry on a
    // miss.
    std::map<str, boost::shared_ptr<TAsset>>::const_iterator it = mAssets.find(WithSlashes(name));
    return it == mAssets.end() ? boost::shared_ptr<TAsset>() : it->second;
}

void TAssetMap::AddAssets(const char** names) {
    if (!names) {
        return;
    }
    for (; *names; ++names) {
        // The empty pointer is what makes AddAsset load by name; one failure doesn't stop the rest
        // of the list.
        AddAsset(str(*names), boost::shared_ptr<TAsset>());
    }
}

void TAssetMap::AddAsset(str name, boost::shared_ptr<TAsset> asset) {
    name = WithSlashes(name);
    if (asset) {
        mAssets[name] = asset;
        return;
    }
    // Stays as requested, options included, while fileName may gain an extension below.
    const str key = name;
    str fileName = name;
    str options;
    const unsigned int query = name.find('?');
    if (query != str::kNotFound) {
        // Keeps the "?" so it can be appended again: "ui/ok?x" becomes "ui/ok.png" plus "?x".
        options = name.substr(query);
        fileName = name.substr(0, static_cast<int>(query));
    }
    if (!TFile::Exists(fileName)) {
        bool found = false;
        for (const char* extension : kExtensions) {
            const str candidate = fileName + str(extension);
            if (TFile::Exists(candidate)) {
                fileName = candidate;
                found = true;
                break;
            }
        }
        if (!found) {
            WriteDbg(
                "TAssetMap::AddAsset: Failed to find asset %s with any standard extension "
                "(jpg/png/anm/xml/ogg/mesh)",
                key.c_str());
            return;
        }
    }
    // Searched from the end, so "a.b.png" yields "png".
    const unsigned int dot = fileName.find('.', str::kReverse);
    const str extension = dot == str::kNotFound ? str() : fileName.substr(dot + 1);
    const str fullName = fileName + options;

    boost::shared_ptr<TAsset> loaded;
    str handle;
    if (extension == str("jpg") || extension == str("png")) {
        loaded = TTexture::Get(fullName, 0);
        handle = TTextureData::TextureHandle(key, false, false, false);
    } else if (extension == str("xml") || extension == str("anm")) {
        loaded = TAnimatedTexture::Get(fullName, str(), str());
        handle = TAnimatedTexture::GetHandle(key, str(), str());
    } else if (extension == str("ogg")) {
        loaded = TSound::Get(fullName, true, -1);
        handle = str::getFormatted("%s;%d;%d", key.c_str(), 0, GroupOf(options));
    } else if (extension == str("lua")) {
        loaded = TScriptCode::Get(fullName, str(), nullptr);
        handle = key;
    } else if (extension == str("mesh")) {
        loaded = TModel::Get(fullName);
        handle = key;
    }
    // Also reached when the file exists but its extension has no loader.
    if (!loaded) {
        WriteDbg("TAssetMap::AddAsset: Error loading %s", fullName.c_str());
        return;
    }
    if (TAssetManager* registry = TAssetManager::GetInstance()) {
        registry->AddAsset(handle, loaded);
    }
    // Stored only after a successful load, so a failed reload keeps the earlier asset.
    mAssets[key] = loaded;
}

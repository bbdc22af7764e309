// RBlock: one named piece of a player's saved progress, stored in the
// preference store under its name in the section of the player who is
// current when it loads or saves.
//
// Blocks are made by their classes' Create functions only and always live in
// a boost::shared_ptr. The value lives in memory; only Load and Save touch
// the store. The store is the one the game's settings own, handed to the
// kit with SetPrefs; without one, Load and Save do nothing.
//
// The current player is the global preference "curuser" (-1: nobody), read
// afresh on every Load and Save. With nobody current, only blocks made
// usable without a user load and save, in the global section. Nothing here
// reports or logs. Main thread only.
#ifndef GK_KIT_STATE_RBLOCK_H
#define GK_KIT_STATE_RBLOCK_H

#include <cstdint>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class TPrefs;

// A block class id: the address of the class's ClassId function.
typedef uintptr_t RBlockClassId;

class RBlock : public boost::enable_shared_from_this<RBlock> {
public:
    static RBlockClassId ClassId();
    virtual const char* GetTypeName();
    // True for the class's own id and its bases' ids.
    virtual bool IsKindOf(RBlockClassId id);
    virtual ~RBlock();

    // Back to the default value, in memory only.
    virtual void Reset() = 0;
    // From the store, when the store may be used (ArePrefsValid).
    virtual void Load() = 0;
    // Into the store, which writes its whole file at once.
    virtual void Save() = 0;

    // The block as the requested class, sharing ownership with the block's
    // other owners; empty when it is of another class.
    template <class Kind>
    boost::shared_ptr<Kind> GetCast() {
        if (!IsKindOf(Kind::ClassId())) {
            return boost::shared_ptr<Kind>();
        }
        return boost::static_pointer_cast<Kind>(weak_from_this().lock());
    }

    str GetName() const { return mName; }
    bool IsUsableWithoutUser() const { return mUsableWithoutUser; }

    // The preference store blocks use (not owned); null: none. The game's
    // settings set it when they make their store and clear it before they
    // delete it.
    static void SetPrefs(TPrefs* prefs);
    static TPrefs* GetPrefs();
    // The global preference "curuser", -1 when unset or without a store.
    static int GetUserIndex();
    // A store exists, and a player is current or the block may be used
    // without one.
    bool ArePrefsValid();

protected:
    RBlock(str name, bool usableWithoutUser);

    str mName;
    bool mUsableWithoutUser;

private:
    RBlock(const RBlock&) = delete;
    RBlock& operator=(const RBlock&) = delete;
};

#endif  // GK_KIT_STATE_RBLOCK_H

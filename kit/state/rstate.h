// RState: the current player's state blocks, in the order they were
// adopted. The game's settings make a fresh one whenever the current player
// changes, adopt every block and load them; code anywhere then fetches a
// block by name, changes it in memory and saves it.
#ifndef GK_KIT_STATE_RSTATE_H
#define GK_KIT_STATE_RSTATE_H

#include <list>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class RBlock;
class RIntBlock;
class VBinaryBlock;

class RState {
public:
    RState();
    // Releases every block.
    ~RState();
    RState(const RState&) = delete;
    RState& operator=(const RState&) = delete;

    // Appends the block; an empty pointer is ignored. Two blocks may share a
    // name.
    void AdoptBlock(boost::shared_ptr<RBlock> block);

    // The first block in adoption order whose name equals `name` (exact,
    // case-sensitive); empty when none has it.
    boost::shared_ptr<RBlock> GetBlock(str name);
    // That block as an integer or byte block; empty when no block has the
    // name or the first one of that name is of the other kind.
    boost::shared_ptr<RIntBlock> GetIntBlock(str name);
    boost::shared_ptr<VBinaryBlock> GetBinaryBlock(str name);

    // Reset on every block in order; then, with save, SaveBlocks.
    void ResetBlocks(bool save);
    // Save on every block in order; the preference file is written once per
    // block.
    void SaveBlocks();
    // ResetBlocks(false), then Load on every block in order: what the store
    // does not hold keeps its default.
    void LoadBlocks();

private:
    std::list<boost::shared_ptr<RBlock>> mBlocks;
};

#endif  // GK_KIT_STATE_RSTATE_H

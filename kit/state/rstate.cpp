/*
 * Keeps a list of shared blocks, finds them by name and passes resets, loads and saves on to each
 * in adoption order.
 */
#include "kit/state/rstate.h"

#include "kit/state/rintblock.h"
#include "kit/state/vbinaryblock.h"

RState::RState() = default;

RState::~RState() = default;

void RState::AdoptBlock(boost::shared_ptr<RBlock> block) {
    if (block) mBlocks.push_back(block);
}

boost::shared_ptr<RBlock> RState::GetBlock(str name) {
    for (const auto& block : mBlocks) {
        if (block->GetName() == name) return block;
    }
    return boost::shared_ptr<RBlock>();
}

boost::shared_ptr<RIntBlock> RState::GetIntBlock(str name) {
    boost::shared_ptr<RBlock> block = GetBlock(name);
    // Only the first block of that name is tried; a later one of the right kind is not looked for.
    return block ? block->GetCast<RIntBlock>() : boost::shared_ptr<RIntBlock>();
}

boost::shared_ptr<VBinaryBlock> RState::GetBinaryBlock(str name) {
    boost::shared_ptr<RBlock> block = GetBlock(name);
    return block ? block->GetCast<VBinaryBlock>() : boost::shared_ptr<VBinaryBlock>();
}

void RState::ResetBlocks(bool save) {
    for (const auto& block : mBlocks) block->Reset();
    if (save) SaveBlocks();
}

void RState::SaveBlocks() {
    for (const auto& block : mBlocks) block->Save();
}

void RState::LoadBlocks() {
    // A block that may not use the store leaves its value alone in Load, so resetting first keeps
    // old values from surviving.
    ResetBlocks(false);
    for (const auto& block : mBlocks) block->Load();
}

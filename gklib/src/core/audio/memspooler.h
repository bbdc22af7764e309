#ifndef GK_CORE_AUDIO_MEMSPOOLER_H
#define GK_CORE_AUDIO_MEMSPOOLER_H

#include <boost/weak_ptr.hpp>

#include "core/audio/streamspooler.h"

// TMemSpooler: serves the samples of a decoded sound (TSoundData), from its
// block in memory or, while the data still has its decoder open, from the
// decoder. It holds the data only weakly: once the sound is gone it serves
// nothing.
class TMemSpooler : public TStreamSpooler {
public:
    explicit TMemSpooler(const boost::shared_ptr<TSoundData>& data);

    bool StreamToBuffer(int count, void* destination, unsigned int* written, bool loop) override;
    void SetPosition(float seconds) override;
    float GetLength() override;
    void Destroy() override;
    void Reset() override;
    boost::shared_ptr<TSoundData> GetData() const override;

    // A byte offset into the block, or, when reading through the decoder,
    // the decoder's position in sample frames.
    int GetPosition() const { return mPosition; }

private:
    boost::weak_ptr<TSoundData> mData;
    int mPosition = 0;
};

#endif  // GK_CORE_AUDIO_MEMSPOOLER_H

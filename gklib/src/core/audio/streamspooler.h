#ifndef GK_CORE_AUDIO_STREAMSPOOLER_H
#define GK_CORE_AUDIO_STREAMSPOOLER_H

#include <boost/shared_ptr.hpp>

class TSoundData;

// TStreamSpooler: the source of a sound stream's samples. The stream that is
// handed a spooler owns it and releases it with Destroy.
class TStreamSpooler {
public:
    virtual ~TStreamSpooler() {}
    // Writes up to `count` bytes of samples into `destination` (zero-filling
    // the rest) and stores the number written in `*written`. True while more
    // data follows; at the end, with `loop` set, it wraps to the start.
    virtual bool StreamToBuffer(int count, void* destination, unsigned int* written, bool loop) = 0;
    virtual void SetPosition(float seconds) = 0;
    virtual float GetLength() = 0;
    // Releases the spooler; a spooler that owns itself deletes itself here.
    virtual void Destroy() {}
    // Back to the start.
    virtual void Reset() {}
    // The decoded sound the spooler reads from, when it reads one in memory;
    // a stream plays such a block in place. Empty for other sources and once
    // the sound is gone.
    virtual boost::shared_ptr<TSoundData> GetData() const { return boost::shared_ptr<TSoundData>(); }
};

#endif  // GK_CORE_AUDIO_STREAMSPOOLER_H

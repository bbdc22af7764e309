#include "core/audio/memspooler.h"

#include <cstring>

#include "core/audio/oggdecoder.h"
#include "core/audio/sounddata.h"

TMemSpooler::TMemSpooler(const boost::shared_ptr<TSoundData>& data) : mData(data) {}

boost::shared_ptr<TSoundData> TMemSpooler::GetData() const { return mData.lock(); }

bool TMemSpooler::StreamToBuffer(int count, void* destination, unsigned int* written, bool loop) {
    // Each pass fills the rest of the destination; a looping read wraps to
    // the start and goes on, but ends when a pass from the start brings no
    // bytes (an empty block would otherwise wrap forever).
    unsigned int total = 0;
    if (written) *written = 0;
    boost::shared_ptr<TSoundData> data = mData.lock();
    if (!data || count < 0 || !destination) return false;
    unsigned char* out = static_cast<unsigned char*>(destination);
    std::memset(out, 0, static_cast<size_t>(count));
    for (;;) {
        int left = count - static_cast<int>(total);
        const bool fromStart = mPosition == 0;
        int got = 0;
        bool atEnd = false;
        if (data->GetBlock()) {
            int size = data->GetDecodedSize();
            if (mPosition < 0 || mPosition > size) mPosition = size;
            // The end is reached only when the request runs past it: a read
            // that ends exactly at the last byte still has more to come (the
            // next read brings nothing and ends).
            atEnd = size - mPosition < left;
            got = atEnd ? size - mPosition : left;
            std::memcpy(out + total, data->GetBlock() + mPosition, static_cast<size_t>(got));
            mPosition += got;
        } else if (TOggDecoder* decoder = data->GetDecoder()) {
            decoder->SeekPcm(mPosition);
            while (got < left) {
                long n = decoder->Read(out + total + got, left - got);
                // 0 is the end; a negative count is damage, which ends this
                // sound's data here too: the position never moves back.
                if (n <= 0 || n > left - got) {
                    atEnd = true;
                    break;
                }
                got += static_cast<int>(n);
            }
            int64_t at = decoder->TellPcm();
            if (at > mPosition && at <= 0x7FFFFFFF) mPosition = static_cast<int>(at);
        } else {
            // Neither samples nor a decoder: there is nothing to serve.
            return false;
        }
        total += static_cast<unsigned int>(got);
        if (written) *written = total;
        if (!atEnd) return true;
        if (!loop || (got == 0 && fromStart)) return false;
        if (TOggDecoder* decoder = data->GetDecoder()) decoder->SeekPcm(0);
        mPosition = 0;
        if (total >= static_cast<unsigned int>(count)) return true;
    }
}

void TMemSpooler::SetPosition(float seconds) {
    boost::shared_ptr<TSoundData> data = mData.lock();
    if (!data) return;
    if (data->GetBlock()) {
        double frame = static_cast<double>(seconds) * data->GetSampleRate();
        double offset =
            frame > 0.0 ? static_cast<double>(static_cast<long long>(frame)) * data->GetChannels() * 2 : 0.0;
        mPosition = offset < data->GetDecodedSize() ? static_cast<int>(offset) : data->GetDecodedSize();
    } else if (TOggDecoder* decoder = data->GetDecoder()) {
        decoder->SeekTime(seconds);
    }
}

float TMemSpooler::GetLength() {
    boost::shared_ptr<TSoundData> data = mData.lock();
    return data ? static_cast<float>(data->GetDuration()) : 0.0f;
}

void TMemSpooler::Destroy() { delete this; }

void TMemSpooler::Reset() {
    boost::shared_ptr<TSoundData> data = mData.lock();
    if (data && data->GetDecoder()) data->GetDecoder()->SeekPcm(0);
    mPosition = 0;
}

#ifndef GK_TESTS_GKLIB_SUPPORT_OGGTONE_H
#define GK_TESTS_GKLIB_SUPPORT_OGGTONE_H

#include <string>

// Test fixtures for the sound code: a sine tone encoded as Ogg Vorbis with
// libvorbisenc, made in memory by the tests themselves.
struct ToneSpec {
    int rate = 22050;
    int channels = 1;
    double seconds = 0.25;
    double frequency = 441.0;
    double amplitude = 0.5;  // peak, 0..1
    int pageBytes = 4096;    // pages are closed once they hold this much
    // When 0 or more, the last page claims the tone ends after this many
    // seconds (a file whose header lies about its length).
    double claimedSeconds = -1.0;
};

// The bytes of an Ogg Vorbis file holding the tone.
std::string EncodeOggTone(const ToneSpec& spec);

// Writes bytes to a file (relative to the working directory); true on
// success.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

#endif  // GK_TESTS_GKLIB_SUPPORT_OGGTONE_H

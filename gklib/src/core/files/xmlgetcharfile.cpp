/*
 * Reads and steps back by moving the virtual file's own position, since the base's window stays
 * empty here.
 */
#include "core/files/xmlgetcharfile.h"

#include "core/files/file.h"

TGetCharFile::TGetCharFile(TFile* file, str name) : mFile(file), mName(name) {}

TGetCharFile::~TGetCharFile() { gk_close(mFile); }

int TGetCharFile::DoGetChar() { return mFile ? gk_getc(mFile) : -1; }

int TGetCharFile::UngetChar(int c) {
    if (!mFile || gk_tell(mFile) <= 0) return -1;
    if (gk_seek(mFile, -1, kSeekCurrent) != 0) return -1;
    return c;
}

void TGetCharFile::Rewind() {
    if (mFile) gk_seek(mFile, 0, kSeekStart);
}

void TGetCharFile::ReOpenAsBinary() {
    gk_close(mFile);
    // A failed open leaves mFile null, and reads then give -1.
    mFile = gk_open(mName.c_str(), kFileRead);
}

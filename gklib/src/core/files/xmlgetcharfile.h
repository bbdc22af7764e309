#ifndef GK_CORE_FILES_XMLGETCHARFILE_H
#define GK_CORE_FILES_XMLGETCHARFILE_H

#include "core/base/str.h"
#include "core/files/xmlgetchar.h"

class TFile;

// The bytes of an open virtual file, for the XML parser. The source owns
// the handle and closes it when destroyed.
class TGetCharFile : public TGetChar {
public:
    TGetCharFile(TFile* file, str name);
    ~TGetCharFile() override;

    int DoGetChar() override;
    int UngetChar(int c) override;
    void Rewind() override;
    // Closes the handle and opens the name again for reading.
    void ReOpenAsBinary() override;

private:
    TFile* mFile;
    str mName;
};

#endif  // GK_CORE_FILES_XMLGETCHARFILE_H

// The JPEG decoder behind EzJpegLoadImage, over libjpeg (API version 62).
//
// Unlike the library's standard error manager, which ends the process on a
// fatal error, every error, every corrupt-data warning and a premature end of
// the file fail this one load with a WriteDbg line; the game goes on.
#include "core/render/jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/render/texturedata.h"

namespace {

const size_t kInputBufferSize = 4096;
const long kMemoryLimit = 16 * 1024 * 1024;

// The manager must stay the first member: libjpeg hands back only info->err, and the callbacks
// cast that pointer to the whole struct.
struct TJpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool failed;
};

// The data source over a framework file or a memory block.
struct TJpegSource {
    // First for the same reason: the source callbacks cast info->src back to TJpegSource.
    jpeg_source_mgr manager;
    TFile* file;
    const unsigned char* data;
    size_t length;
    size_t position;
    // True until the first bytes arrive; tells an empty input from one that ends too early.
    bool atStart;
    bool truncated;
    JOCTET buffer[kInputBufferSize];
};

// Given to libjpeg when the input runs out, so that it finds an end marker instead of asking for
// more data.
const JOCTET kFakeEndOfImage[2] = {0xFF, JPEG_EOI};

// libjpeg does not expect this callback to return, so it jumps to the setjmp in Decode, which
// cleans up.
void ErrorExit(j_common_ptr info) {
    TJpegError* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    longjmp(error->jump, 1);
}

// Warnings (corrupt data) fail the load too: the first one is kept as the
// reason.
void EmitMessage(j_common_ptr info, int level) {
    if (level >= 0) {
        return;  // trace messages
    }
    TJpegError* error = reinterpret_cast<TJpegError*>(info->err);
    if (!error->failed) {
        (*info->err->format_message)(info, error->message);
        // There is no jump here: libjpeg carries on, and Decode sees the flag before the next row
        // or after finishing.
        error->failed = true;
    }
    info->err->num_warnings++;
}

void InitSource(j_decompress_ptr info) {
    TJpegSource* source = reinterpret_cast<TJpegSource*>(info->src);
    source->atStart = true;
}

// Delivers up to 4096 bytes at a time. A memory block of 10000 bytes arrives as 4096, 4096 and
// 1808; the call after that finds nothing.
boolean FillInputBuffer(j_decompress_ptr info) {
    TJpegSource* source = reinterpret_cast<TJpegSource*>(info->src);
    size_t n = 0;
    if (source->file) {
        n = gk_read(source->file, source->buffer, kInputBufferSize);
    } else {
        const size_t left = source->length - source->position;
        n = left < kInputBufferSize ? left : kInputBufferSize;
        std::memcpy(source->buffer, source->data + source->position, n);
        source->position += n;
    }
    if (n == 0) {
        if (source->atStart) {
            // Does not return: it ends in ErrorExit.
            ERREXIT(info, JERR_INPUT_EMPTY);
        }
        source->truncated = true;
        // Goes through EmitMessage and marks the load as failed, so the fake end marker below
        // cannot make a cut-off picture pass as complete.
        WARNMS(info, JWRN_JPEG_EOF);
        source->manager.next_input_byte = kFakeEndOfImage;
        source->manager.bytes_in_buffer = 2;
        return TRUE;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = n;
    source->atStart = false;
    return TRUE;
}

// Skips across buffer borders. With 1000 bytes left and 5000 to skip, 4000 remain after the first
// step; a refill of 4096 then leaves 96 bytes to read.
void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    jpeg_source_mgr* manager = info->src;
    // The refill sets both the pointer and the count, so the used-up buffer needs no reset. It
    // always supplies at least two bytes, so the loop ends even past the end of the input.
    while (count > static_cast<long>(manager->bytes_in_buffer)) {
        count -= static_cast<long>(manager->bytes_in_buffer);
        (*manager->fill_input_buffer)(info);
    }
    manager->next_input_byte += count;
    manager->bytes_in_buffer -= static_cast<size_t>(count);
}

// Nothing to release: whoever called Decode owns the source and its file.
void TermSource(j_decompress_ptr) {}

// Decodes from either kind of source. On success the caller owns *buffer; on failure it stays null
// and one line is logged. Failures after the setjmp all leave through its branch, so cleanup is
// written once.
bool Decode(const char* name, TJpegSource* source, unsigned char** buffer, int* width, int* height,
            int* size) {
    *buffer = nullptr;
    jpeg_decompress_struct info;
    TJpegError error;
    std::memset(&error, 0, sizeof(error));
    // Fills in the standard handlers, so the two replacements must be assigned after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = ErrorExit;
    error.manager.emit_message = EmitMessage;
    // Volatile because both pointers change after setjmp; otherwise their values would be
    // indeterminate after a longjmp, and the wrong memory could be freed.
    unsigned char* volatile image = nullptr;
    unsigned char* volatile row = nullptr;
    // Set before the first libjpeg call that can fail, since ErrorExit needs a place to jump to.
    if (setjmp(error.jump)) {
        WriteDbg("Cannot read the JPEG image %s: %s", name, error.message);
        jpeg_destroy_decompress(&info);
        std::free(row);
        std::free(image);
        return false;
    }
    jpeg_create_decompress(&info);
    // info.mem exists only once the decompressor has been created.
    info.mem->max_memory_to_use = kMemoryLimit;
    source->manager.init_source = InitSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = TermSource;
    // An empty buffer makes the first read call FillInputBuffer.
    source->manager.bytes_in_buffer = 0;
    source->manager.next_input_byte = nullptr;
    info.src = &source->manager;

    jpeg_read_header(&info, TRUE);
    // Checked before the picture buffer is sized: a side of 4096 passes, 4097 is refused.
    if (info.image_width == 0 || info.image_height == 0 ||
        info.image_width > static_cast<JDIMENSION>(kMaxImageSide) ||
        info.image_height > static_cast<JDIMENSION>(kMaxImageSide)) {
        std::snprintf(error.message, sizeof(error.message), "%ux%u pixels is too large",
                      static_cast<unsigned>(info.image_width), static_cast<unsigned>(info.image_height));
        longjmp(error.jump, 1);
    }
    // Must stand between reading the header, which chooses a default, and starting decompression,
    // which uses it. Grey pictures then also give three bytes a pixel.
    info.out_color_space = JCS_RGB;
    const unsigned int w = info.image_width;
    const unsigned int h = info.image_height;
    // A picture of 300 x 200 gets p = 512.
    const unsigned int p = gkNextPowerOfTwo(w > h ? w : h);
    jpeg_start_decompress(&info);
    // The row buffer and the copy loop below rely on exactly w pixels of three bytes.
    if (info.output_components != 3 || info.output_width != w || info.output_height != h) {
        std::snprintf(error.message, sizeof(error.message), "unexpected output format");
        longjmp(error.jump, 1);
    }
    // Zeroed, so that the area outside the picture is transparent black.
    image = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(p) * p, 4));
    row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * 3));
    if (!image || !row) {
        std::snprintf(error.message, sizeof(error.message), "out of memory");
        longjmp(error.jump, 1);
    }
    while (info.output_scanline < info.output_height && !error.failed) {
        const unsigned int y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            break;
        }
        // Rows are p pixels apart, not w: with p = 512, row 2 starts at byte 4096.
        unsigned char* out = image + static_cast<size_t>(y) * p * 4;
        for (unsigned int x = 0; x < w; ++x) {
            // Swaps red and blue on the way from RGB to the surface's byte order.
            out[4 * x + 0] = row[3 * x + 2];
            out[4 * x + 1] = row[3 * x + 1];
            out[4 * x + 2] = row[3 * x + 0];
            out[4 * x + 3] = 255;
        }
    }
    // Finishing reads on to the end marker and can raise a warning itself, so the flag is tested
    // again afterwards.
    if (!error.failed) {
        jpeg_finish_decompress(&info);
    }
    if (error.failed || info.output_scanline < info.output_height) {
        if (!error.failed) {
            std::snprintf(error.message, sizeof(error.message), "incomplete picture");
        }
        longjmp(error.jump, 1);
    }
    jpeg_destroy_decompress(&info);
    std::free(row);
    *buffer = image;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    *size = static_cast<int>(p);
    return true;
}

}  // namespace

// A file that cannot be opened returns false without a log line.
bool EzJpegLoadImage(const char* name, unsigned char** buffer, int* width, int* height, int* size) {
    *buffer = nullptr;
    TFile* file = gk_open(name, kFileRead);
    if (!file) {
        return false;
    }
    // The parentheses zero every field, so data, length and position need no setting here.
    TJpegSource* source = new TJpegSource();
    source->file = file;
    // Error jumps land inside Decode, so the source is deleted and the file closed on failure too.
    const bool ok = Decode(name, source, buffer, width, height, size);
    delete source;
    gk_close(file);
    return ok;
}

// Pairs with the calloc in Decode.
void EzJpegFreeImage(unsigned char* buffer) { std::free(buffer); }

bool EzJpegDecodeMemory(const char* name, const void* data, size_t length, unsigned char** buffer, int* width,
                        int* height, int* size) {
    // The zeroed file pointer is what makes FillInputBuffer read from memory.
    TJpegSource* source = new TJpegSource();
    source->data = static_cast<const unsigned char*>(data);
    source->length = length;
    const bool ok = Decode(name, source, buffer, width, height, size);
    delete source;
    return ok;
}

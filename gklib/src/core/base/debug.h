#ifndef GK_CORE_BASE_DEBUG_H
#define GK_CORE_BASE_DEBUG_H

// Debug output: one line per call, to standard error, flushed at once.
//
// The format is always a literal text of ours: outside text (file names,
// script messages, server replies) is passed as an argument to "%s", never as
// the format. The format attribute lets the compiler check every call.

// Formats like printf and writes the text and a line end to standard error.
// No level, prefix, time stamp or length limit. When the text cannot be
// formatted, nothing is written.
void WriteDbg(const char* format, ...) __attribute__((__format__(__printf__, 1, 2)));

// Called once at start-up with the player's preferences folder. Lines go to
// standard error only: no log file is made.
void ResetDbg(const char* folder);

// Bytes allocated now and at most; no allocation statistics are kept, so
// both are 0.
unsigned int gkGetTotalAllocated();
unsigned int gkGetMaxAllocated();

// For tests: while a sink is set, each line (without its line end) goes to
// it instead of standard error. A null sink restores standard error.
typedef void (*TDbgSink)(void* context, const char* line);
void SetDbgSink(TDbgSink sink, void* context);

#endif  // GK_CORE_BASE_DEBUG_H

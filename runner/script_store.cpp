// script_store.cpp — the kept lines in one static buffer, packed, with a table of where each starts.
#include "runner/script_store.h"

#include "runner/script_limits.h"

namespace {

LineSource lines;
bool sourceEnded = false;

// The buffer is a window on the script: line n, for n from first to first + count - 1, lies at
// starts[n - first] for lengths[n - first] characters, with no gap or terminator. FetchLine
// extends it at the end and ForgetLinesBefore cuts it at the front.
uint8_t text[kScriptStoreCapacity];
int32_t starts[kScriptStoreLines];
uint8_t lengths[kScriptStoreLines];
int32_t first = 1;  // the number of the first line kept
int32_t count = 0;  // lines kept
int32_t used = 0;   // characters kept

uint8_t readBuffer[kScriptLineCapacity];

}  // namespace

void ResetStore(const LineSource& source) {
    lines = source;
    sourceEnded = false;
    first = 1;
    count = 0;
    used = 0;
}

StoredLine FetchLine(int32_t number, const uint8_t*& line, int16_t& length) {
    length = 0;
    line = text;
    if (number < first || number > first + count) return StoredLine::kEnd;
    if (number < first + count) {
        const int32_t index = number - first;
        line = text + starts[index];
        length = lengths[index];
        return StoredLine::kLine;
    }
    if (sourceEnded) return StoredLine::kEnd;
    int16_t read = 0;
    switch (lines.readLine(lines.context, readBuffer, read)) {
        case LineStatus::kEnd: sourceEnded = true; return StoredLine::kEnd;
        case LineStatus::kLineTooLong: sourceEnded = true; return StoredLine::kTooLong;
        case LineStatus::kLine: break;
    }
    // The line has left the source by now and cannot be read again, so the source counts as ended;
    // otherwise the next line would take this one's number.
    if (count == kScriptStoreLines || used + read > kScriptStoreCapacity) {
        sourceEnded = true;
        return StoredLine::kFull;
    }
    starts[count] = used;
    lengths[count] = static_cast<uint8_t>(read);
    for (int16_t i = 0; i < read; ++i) text[used + i] = readBuffer[i];
    used += read;
    ++count;
    line = text + starts[count - 1];
    length = read;
    return StoredLine::kLine;
}

void ForgetLinesBefore(int32_t number) {
    if (number <= first) return;
    int32_t drop = number - first;
    // first moves only past the lines really read, because the next one from the source must keep
    // its own number.
    if (drop >= count) {
        first += count;
        count = 0;
        used = 0;
        return;
    }
    const int32_t from = starts[drop];
    // Copying upwards from the start is sound although the ranges overlap, as each target lies
    // below its source.
    for (int32_t i = from; i < used; ++i) text[i - from] = text[i];
    for (int32_t i = drop; i < count; ++i) {
        starts[i - drop] = starts[i] - from;
        lengths[i - drop] = lengths[i];
    }
    used -= from;
    count -= drop;
    first = number;
}

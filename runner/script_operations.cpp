// script_operations.cpp — every toolkit operation by its own name, with its parameter kinds and how it is called.
#include "runner/script_operations.h"

#include "graphics/graphics.h"
#include "runner/block_need.h"

namespace {

// Shorthand for the integer in slot i.
#define I(i) (*arguments.integers[i])

const OperationEntry kOperations[] = {
    {"GetVideoMode", "i", [](OperationArguments& arguments) { GetVideoMode(I(0)); }, nullptr},
    {"SetVideoMode", "ii", [](OperationArguments& arguments) { SetVideoMode(I(0), I(1)); }, nullptr},
    {"RestoreVideoMode", "i", [](OperationArguments& arguments) { RestoreVideoMode(I(0)); }, nullptr},
    {"SetPaletteRegister", "ii", [](OperationArguments& arguments) { SetPaletteRegister(I(0), I(1)); }, nullptr},
    {"SetBorderColor", "i", [](OperationArguments& arguments) { SetBorderColor(I(0)); }, nullptr},
    {"SetBackgroundColor", "i", [](OperationArguments& arguments) { SetBackgroundColor(I(0)); }, nullptr},
    {"ClearWindow", "i", [](OperationArguments& arguments) { ClearWindow(I(0)); }, nullptr},
    {"ClearScreen", "i", [](OperationArguments& arguments) { ClearScreen(I(0)); }, nullptr},
    {"PlotPixel", "iii", [](OperationArguments& arguments) { PlotPixel(I(0), I(1), I(2)); }, nullptr},
    {"ReadPixel", "iii", [](OperationArguments& arguments) { ReadPixel(I(0), I(1), I(2)); }, nullptr},
    {"DrawLine", "iiiii", [](OperationArguments& arguments) { DrawLine(I(0), I(1), I(2), I(3), I(4)); }, nullptr},
    {"DrawBox", "iiiiii", [](OperationArguments& arguments) { DrawBox(I(0), I(1), I(2), I(3), I(4), I(5)); }, nullptr},
    {"PrintAt", "iiiti", [](OperationArguments& arguments) { PrintAt(I(0), I(1), I(2), *arguments.text, I(4)); },
     nullptr},
    {"DrawEllipse", "iiiiii", [](OperationArguments& arguments) { DrawEllipse(I(0), I(1), I(2), I(3), I(4), I(5)); },
     nullptr},
    {"FillEllipse", "iiiiii", [](OperationArguments& arguments) { FillEllipse(I(0), I(1), I(2), I(3), I(4), I(5)); },
     nullptr},
    {"TurtleStep", "iiiii", [](OperationArguments& arguments) { TurtleStep(I(0), I(1), I(2), I(3), I(4)); }, nullptr},
    {"TurtleDraw", "iiti", [](OperationArguments& arguments) { TurtleDraw(I(0), I(1), *arguments.text, I(3)); },
     nullptr},
    {"GetBlock", "iiiib", [](OperationArguments& arguments) { GetBlock(I(0), I(1), I(2), I(3), arguments.block); },
     [](const OperationArguments& arguments) { return GetBlockNeed(I(0), I(1), I(2), I(3)); }},
    {"PutBlock", "iibi", [](OperationArguments& arguments) { PutBlock(I(0), I(1), arguments.block, I(3)); },
     [](const OperationArguments& arguments) { return PutBlockNeed(I(0), I(1), arguments.block); }},
    // RoundUp returns its value: the script names the variable that receives it.
    {"RoundUp", "ro", [](OperationArguments& arguments) { I(1) = RoundUp(arguments.real); }, nullptr},
    {"IsTandy", "i", [](OperationArguments& arguments) { IsTandy(I(0)); }, nullptr},
};

#undef I

uint8_t Lower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; }

bool SameName(const char* entry, const uint8_t* name, int16_t length) {
    int16_t i = 0;
    for (; i < length; ++i) {
        if (entry[i] == '\0' || Lower(static_cast<uint8_t>(entry[i])) != Lower(name[i])) return false;
    }
    return entry[i] == '\0';
}

// Letters changed, added or left out to turn `name` into `entry`, case not counted (names of up
// to 31 letters are compared; longer ones are never near).
int16_t EditDistance(const char* entry, const uint8_t* name, int16_t length) {
    constexpr int16_t kLongest = 32;
    if (length >= kLongest) return kLongest;
    int16_t previous[kLongest + 1];
    int16_t current[kLongest + 1];
    for (int16_t j = 0; j <= length; ++j) previous[j] = j;
    int16_t i = 0;
    for (; entry[i] != '\0' && i < kLongest; ++i) {
        current[0] = static_cast<int16_t>(i + 1);
        for (int16_t j = 1; j <= length; ++j) {
            const int16_t change = previous[j - 1] + (Lower(static_cast<uint8_t>(entry[i])) != Lower(name[j - 1]));
            const int16_t left = previous[j] + 1;
            const int16_t added = current[j - 1] + 1;
            int16_t best = change < left ? change : left;
            if (added < best) best = added;
            current[j] = best;
        }
        for (int16_t j = 0; j <= length; ++j) previous[j] = current[j];
    }
    return previous[length];
}

}  // namespace

const OperationEntry* FindOperation(const uint8_t* name, int16_t length) {
    for (const OperationEntry& operation : kOperations) {
        if (SameName(operation.name, name, length)) return &operation;
    }
    return nullptr;
}

const char* NearestOperation(const uint8_t* name, int16_t length) {
    const char* nearest = nullptr;
    int16_t best = static_cast<int16_t>(length / 3 + 1);
    for (const OperationEntry& operation : kOperations) {
        const int16_t distance = EditDistance(operation.name, name, length);
        if (distance < best) {
            best = distance;
            nearest = operation.name;
        }
    }
    return nearest;
}

int16_t ParameterCount(const OperationEntry& operation) {
    int16_t count = 0;
    while (operation.parameters[count] != '\0') ++count;
    return count;
}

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
    {"SetPaletteRegister", "ii", [](OperationArguments& arguments) { SetPaletteRegister(I(0), I(1)); },
     nullptr},
    {"SetBorderColor", "i", [](OperationArguments& arguments) { SetBorderColor(I(0)); }, nullptr},
    {"SetBackgroundColor", "i", [](OperationArguments& arguments) { SetBackgroundColor(I(0)); }, nullptr},
    {"ClearWindow", "i", [](OperationArguments& arguments) { ClearWindow(I(0)); }, nullptr},
    {"ClearScreen", "i", [](OperationArguments& arguments) { ClearScreen(I(0)); }, nullptr},
    {"PlotPixel", "iii", [](OperationArguments& arguments) { PlotPixel(I(0), I(1), I(2)); }, nullptr},
    {"ReadPixel", "iii", [](OperationArguments& arguments) { ReadPixel(I(0), I(1), I(2)); }, nullptr},
    {"DrawLine", "iiiii", [](OperationArguments& arguments) { DrawLine(I(0), I(1), I(2), I(3), I(4)); },
     nullptr},
    {"DrawBox", "iiiiii",
     [](OperationArguments& arguments) { DrawBox(I(0), I(1), I(2), I(3), I(4), I(5)); }, nullptr},
    {"PrintAt", "iiiti",
     [](OperationArguments& arguments) { PrintAt(I(0), I(1), I(2), *arguments.text, I(4)); }, nullptr},
    {"DrawEllipse", "iiiiii",
     [](OperationArguments& arguments) { DrawEllipse(I(0), I(1), I(2), I(3), I(4), I(5)); }, nullptr},
    {"FillEllipse", "iiiiii",
     [](OperationArguments& arguments) { FillEllipse(I(0), I(1), I(2), I(3), I(4), I(5)); }, nullptr},
    {"TurtleStep", "iiiii",
     [](OperationArguments& arguments) { TurtleStep(I(0), I(1), I(2), I(3), I(4)); }, nullptr},
    {"TurtleDraw", "iiti",
     [](OperationArguments& arguments) { TurtleDraw(I(0), I(1), *arguments.text, I(3)); }, nullptr},
    {"GetBlock", "iiiib",
     [](OperationArguments& arguments) { GetBlock(I(0), I(1), I(2), I(3), arguments.block); },
     [](const OperationArguments& arguments) {
         return GetBlockNeed(I(0), I(1), I(2), I(3));
     }},
    {"PutBlock", "iibi",
     [](OperationArguments& arguments) { PutBlock(I(0), I(1), arguments.block, I(3)); },
     [](const OperationArguments& arguments) { return PutBlockNeed(I(0), I(1), arguments.block); }},
    // RoundUp returns its value: the script names the variable that receives it.
    {"RoundUp", "ro", [](OperationArguments& arguments) { I(1) = RoundUp(arguments.real); }, nullptr},
    {"IsTandy", "i", [](OperationArguments& arguments) { IsTandy(I(0)); }, nullptr},
};

#undef I

bool SameName(const char* entry, const uint8_t* name, int16_t length) {
    int16_t i = 0;
    for (; i < length; ++i) {
        if (entry[i] == '\0' || static_cast<uint8_t>(entry[i]) != name[i]) return false;
    }
    return entry[i] == '\0';
}

}  // namespace

const OperationEntry* FindOperation(const uint8_t* name, int16_t length) {
    for (const OperationEntry& operation : kOperations) {
        if (SameName(operation.name, name, length)) return &operation;
    }
    return nullptr;
}

int16_t ParameterCount(const OperationEntry& operation) {
    int16_t count = 0;
    while (operation.parameters[count] != '\0') ++count;
    return count;
}

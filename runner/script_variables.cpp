// script_variables.cpp — the variable table and the array pool, both static and of fixed size.
#include "runner/script_variables.h"

namespace {

Variable variables[kScriptVariableCapacity];
int16_t variableCount = 0;

int16_t arrayPool[kScriptArrayPoolCapacity];
int32_t poolUsed = 0;

bool NameIs(const Variable& variable, const uint8_t* name, int16_t length) {
    if (variable.nameLength != length) return false;
    for (int16_t i = 0; i < length; ++i) {
        if (variable.name[i] != name[i]) return false;
    }
    return true;
}

}  // namespace

void ResetVariables() {
    variableCount = 0;
    poolUsed = 0;
}

Variable* FindVariable(const uint8_t* name, int16_t length) {
    for (int16_t i = 0; i < variableCount; ++i) {
        if (NameIs(variables[i], name, length)) return &variables[i];
    }
    return nullptr;
}

Variable* FindOrCreateVariable(const uint8_t* name, int16_t length) {
    Variable* found = FindVariable(name, length);
    if (found != nullptr) return found;
    if (variableCount >= kScriptVariableCapacity || length < 1 || length > kScriptNameCapacity) {
        return nullptr;
    }
    Variable& created = variables[variableCount++];
    for (int16_t i = 0; i < length; ++i) created.name[i] = name[i];
    created.nameLength = length;
    created.kind = VariableKind::kInteger;
    created.integer = 0;
    created.text.length = 0;
    created.arrayStart = 0;
    created.arraySize = 0;
    return &created;
}

bool DimensionArray(Variable& variable, int32_t size) {
    if (size < 0 || size > FreeArrayElements()) return false;
    variable.kind = VariableKind::kArray;
    variable.arrayStart = poolUsed;
    variable.arraySize = size;
    for (int32_t i = 0; i < size; ++i) arrayPool[poolUsed + i] = 0;
    poolUsed += size;
    return true;
}

int32_t FreeArrayElements() { return kScriptArrayPoolCapacity - poolUsed; }

BlockArray ArrayOf(const Variable& variable) {
    return BlockArray{&arrayPool[variable.arrayStart], variable.arraySize};
}

// script_variables.cpp — the variable table and the array pool, both static and of fixed size.
//
// Under AddressSanitizer each array is followed by a poisoned gap, so that an operation stepping
// past the end of its array into the next one is caught at once; the pool's own accounting is the
// same with or without the gaps.
#include "runner/script_variables.h"

#if defined(__SANITIZE_ADDRESS__)
#define PICVUE_POISON_ARRAY_GAPS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICVUE_POISON_ARRAY_GAPS 1
#endif
#endif

#ifdef PICVUE_POISON_ARRAY_GAPS
#include <sanitizer/asan_interface.h>
#endif

namespace {

#ifdef PICVUE_POISON_ARRAY_GAPS
// Arrays start on 8-byte boundaries and are followed by at least 8 poisoned bytes.
constexpr int32_t kGapElements = 8;
#else
constexpr int32_t kGapElements = 0;
#endif

Variable variables[kScriptVariableCapacity];
int16_t variableCount = 0;

ByteString strings[kScriptStringCapacity];
int16_t stringCount = 0;

alignas(8) int16_t arrayPool[kScriptArrayPoolCapacity + kGapElements * kScriptVariableCapacity];
int32_t poolUsed = 0;   // elements given to arrays
int32_t poolPlace = 0;  // where the next array starts (past the gaps)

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
    stringCount = 0;
    poolUsed = 0;
    poolPlace = 0;
#ifdef PICVUE_POISON_ARRAY_GAPS
    ASAN_UNPOISON_MEMORY_REGION(arrayPool, sizeof arrayPool);
#endif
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
    created.text = nullptr;
    created.arrayStart = 0;
    created.arraySize = 0;
    return &created;
}

bool GiveTextRoom(Variable& variable) {
    if (variable.text != nullptr) return true;
    if (stringCount == kScriptStringCapacity) return false;
    variable.text = &strings[stringCount++];
    variable.text->length = 0;
    return true;
}

bool DimensionArray(Variable& variable, int32_t size) {
    if (size < 0 || size > FreeArrayElements()) return false;
    variable.kind = VariableKind::kArray;
    variable.arrayStart = poolPlace;
    variable.arraySize = size;
    for (int32_t i = 0; i < size; ++i) arrayPool[poolPlace + i] = 0;
    poolUsed += size;
    poolPlace += size;
#ifdef PICVUE_POISON_ARRAY_GAPS
    const int32_t gapEnd = (poolPlace + 3) / 4 * 4 + 4;
    ASAN_POISON_MEMORY_REGION(&arrayPool[poolPlace], static_cast<size_t>(gapEnd - poolPlace) * sizeof(int16_t));
    poolPlace = gapEnd;
#endif
    return true;
}

int32_t FreeArrayElements() { return kScriptArrayPoolCapacity - poolUsed; }

BlockArray ArrayOf(const Variable& variable) { return BlockArray{&arrayPool[variable.arrayStart], variable.arraySize}; }

// script_statements.cpp — operation calls with their arguments by reference or through temporaries, let, dim and Random.
#include "runner/script_statements.h"

#include "runner/operation_watch.h"
#include "runner/script_expression.h"

namespace {

ByteString textTemporary;
uint16_t randomState = 1;
OperationWatch watch = nullptr;

const char* KindName(VariableKind kind) {
    switch (kind) {
        case VariableKind::kInteger: return "an integer";
        case VariableKind::kText: return "a string";
        case VariableKind::kArray: return "an array";
    }
    return "";
}

void AppendName(MessageText& error, const uint8_t* line, const Argument& argument) {
    AppendQuoted(error, line + argument.start, argument.length);
}

// "PrintAt argument 4 must be a string, "t" is an integer"
bool WrongKind(const OperationEntry& operation, int16_t index, const char* wanted, const uint8_t* line,
               const Argument& argument, const char* found, MessageText& error) {
    AppendText(error, operation.name);
    AppendText(error, " argument ");
    AppendDecimal(error, index + 1);
    AppendText(error, " must be ");
    AppendText(error, wanted);
    AppendText(error, ", ");
    AppendName(error, line, argument);
    AppendText(error, " is ");
    AppendText(error, found);
    return false;
}

bool GiveRoom(Variable& variable, MessageText& error) {
    if (GiveTextRoom(variable)) return true;
    AppendText(error, "too many strings: a script may have ");
    AppendDecimal(error, kScriptStringCapacity);
    return false;
}

}  // namespace

Variable* NamedVariable(const uint8_t* line, const Argument& argument, MessageText& error) {
    Variable* variable = FindOrCreateVariable(line + argument.start, argument.length);
    if (variable == nullptr) {
        AppendText(error, "too many variables: a script may have ");
        AppendDecimal(error, kScriptVariableCapacity);
    }
    return variable;
}

bool IntegerValue(const uint8_t* line, const Argument& argument, int16_t& value, MessageText& error) {
    switch (argument.kind) {
        case ArgumentKind::kInteger: value = argument.integer; return true;
        case ArgumentKind::kExpression:
        case ArgumentKind::kName:
            return EvaluateExpression(line + argument.start, argument.length, value, error) == ExpressionResult::kValue;
        case ArgumentKind::kReal:
        case ArgumentKind::kText: break;
    }
    AppendText(error, "an integer was wanted, not ");
    AppendBytes(error, line + argument.start, argument.length);
    return false;
}

void SetOperationWatch(OperationWatch next) { watch = next; }

bool RunOperation(const uint8_t* line, const Statement& statement, int32_t number, MessageText& error) {
    const OperationEntry& operation = *statement.operation;
    OperationArguments arguments{};
    int16_t temporaries[kMostParameters] = {};
    const Argument* blockName = nullptr;
    for (int16_t i = 0; i < statement.argumentCount; ++i) {
        const Argument& argument = statement.arguments[i];
        const char kind = operation.parameters[i];
        const bool isName = argument.kind == ArgumentKind::kName;
        if (kind == kIntegerParameter || kind == kResultParameter) {
            if (!isName) {
                if (!IntegerValue(line, argument, temporaries[i], error)) return false;
                arguments.integers[i] = &temporaries[i];
                continue;
            }
            Variable* variable = NamedVariable(line, argument, error);
            if (variable == nullptr) return false;
            if (variable->kind != VariableKind::kInteger) {
                return WrongKind(operation, i, "an integer", line, argument, KindName(variable->kind), error);
            }
            arguments.integers[i] = &variable->integer;
        } else if (kind == kTextParameter) {
            if (!isName) {
                textTemporary = statement.text;
                arguments.text = &textTemporary;
                continue;
            }
            Variable* variable = FindVariable(line + argument.start, argument.length);
            const VariableKind found = variable == nullptr ? VariableKind::kInteger : variable->kind;
            if (found != VariableKind::kText) {
                return WrongKind(operation, i, "a string", line, argument, KindName(found), error);
            }
            arguments.text = variable->text;
        } else if (kind == kBlockParameter) {
            Variable* variable = FindVariable(line + argument.start, argument.length);
            if (variable == nullptr || variable->kind != VariableKind::kArray) {
                const char* found = variable == nullptr ? "not dimensioned" : KindName(variable->kind);
                return WrongKind(operation, i, "an array", line, argument, found, error);
            }
            arguments.block = ArrayOf(*variable);
            blockName = &argument;
        } else {  // kRealParameter
            if (argument.kind == ArgumentKind::kReal) {
                arguments.real = argument.real;
            } else if (argument.kind == ArgumentKind::kName) {
                Variable* variable = FindVariable(line + argument.start, argument.length);
                if (variable != nullptr && variable->kind != VariableKind::kInteger) {
                    return WrongKind(operation, i, "a number", line, argument, KindName(variable->kind), error);
                }
                arguments.real = static_cast<float>(variable == nullptr ? 0 : variable->integer);
            } else {
                int16_t value = 0;
                if (!IntegerValue(line, argument, value, error)) return false;
                arguments.real = static_cast<float>(value);
            }
        }
    }
    if (operation.blockNeed != nullptr) {
        const int32_t need = operation.blockNeed(arguments);
        if (arguments.block.size < need) {
            AppendText(error, "block array ");
            AppendName(error, line, *blockName);
            AppendText(error, " has ");
            AppendDecimal(error, arguments.block.size);
            AppendText(error, " elements, ");
            AppendText(error, operation.name);
            AppendText(error, " needs ");
            AppendDecimal(error, need);
            return false;
        }
    }
    if (watch != nullptr) watch(operation, arguments, false, number);
    operation.call(arguments);
    if (watch != nullptr) watch(operation, arguments, true, number);
    return true;
}

bool RunLet(const uint8_t* line, const Statement& statement, MessageText& error) {
    const Argument& name = statement.arguments[0];
    const Argument& value = statement.arguments[1];
    Variable* variable = NamedVariable(line, name, error);
    if (variable == nullptr) return false;
    if (variable->kind == VariableKind::kArray) {
        AppendText(error, "let cannot set ");
        AppendName(error, line, name);
        AppendText(error, ": it is an array");
        return false;
    }
    if (value.kind == ArgumentKind::kText) {
        if (!GiveRoom(*variable, error)) return false;
        variable->kind = VariableKind::kText;
        *variable->text = statement.text;
        return true;
    }
    if (value.kind == ArgumentKind::kName) {
        const Variable* source = FindVariable(line + value.start, value.length);
        if (source != nullptr && source->kind == VariableKind::kArray) {
            AppendText(error, "let cannot copy ");
            AppendName(error, line, value);
            AppendText(error, ": it is an array");
            return false;
        }
        if (source != nullptr && source->kind == VariableKind::kText) {
            if (!GiveRoom(*variable, error)) return false;
            if (source != variable) *variable->text = *source->text;
            variable->kind = VariableKind::kText;
            return true;
        }
    }
    int16_t result = 0;
    if (!IntegerValue(line, value, result, error)) return false;
    variable->kind = VariableKind::kInteger;
    variable->integer = result;
    return true;
}

bool RunDim(const uint8_t* line, const Statement& statement, MessageText& error) {
    const Argument& name = statement.arguments[0];
    const int16_t size = statement.arguments[1].integer;
    Variable* variable = NamedVariable(line, name, error);
    if (variable == nullptr) return false;
    if (variable->kind == VariableKind::kArray) {
        AppendText(error, "array ");
        AppendName(error, line, name);
        AppendText(error, " is already dimensioned");
        return false;
    }
    if (!DimensionArray(*variable, size)) {
        AppendText(error, "dim ");
        AppendName(error, line, name);
        AppendText(error, " needs ");
        AppendDecimal(error, size);
        AppendText(error, " elements, but only ");
        AppendDecimal(error, FreeArrayElements());
        AppendText(error, " of the ");
        AppendDecimal(error, kScriptArrayPoolCapacity);
        AppendText(error, " for all arrays are left");
        return false;
    }
    return true;
}

void ResetRandom() { randomState = 1; }

bool RunRandom(const uint8_t* line, const Statement& statement, MessageText& error) {
    int16_t count = 0;
    if (!IntegerValue(line, statement.arguments[0], count, error)) return false;
    if (count < 1) {
        AppendText(error, "Random needs a count of 1 or more, not ");
        AppendDecimal(error, count);
        return false;
    }
    Variable* variable = NamedVariable(line, statement.arguments[1], error);
    if (variable == nullptr) return false;
    if (variable->kind != VariableKind::kInteger) {
        AppendText(error, "Random cannot set ");
        AppendName(error, line, statement.arguments[1]);
        AppendText(error, ": it is ");
        AppendText(error, KindName(variable->kind));
        return false;
    }
    // A 16-bit xorshift (7, 9, 8): every state but 0 comes round once in 65535 draws.
    randomState = static_cast<uint16_t>(randomState ^ (randomState << 7));
    randomState = static_cast<uint16_t>(randomState ^ (randomState >> 9));
    randomState = static_cast<uint16_t>(randomState ^ (randomState << 8));
    variable->integer = static_cast<int16_t>(randomState % static_cast<uint16_t>(count));
    return true;
}

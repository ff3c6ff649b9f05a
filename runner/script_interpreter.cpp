// script_interpreter.cpp — the run loop: read a line, parse it, carry it out; the error trap names the line.
#include "runner/script_interpreter.h"

#include "runtime/byte_string.h"
#include "platform/program.h"
#include "runner/message_text.h"
#include "runner/script_parser.h"
#include "runner/script_print.h"
#include "runner/script_variables.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

namespace {

// The run in progress, for the trap.
const ErrorOutput* runErrors = nullptr;
int32_t lineNumber = 0;

// Static so that a DOS stack need not hold them.
uint8_t lineBuffer[kScriptLineCapacity];
Statement statement;
ByteString textTemporary;

void StartMessage(MessageText& message) {
    message.length = 0;
    AppendText(message, "line ");
    AppendDecimal(message, lineNumber);
    AppendText(message, ": ");
}

void WriteMessage(const MessageText& message) {
    runErrors->writeLine(runErrors->context, message.chars, message.length);
}

// A toolkit operation failed: name the line, the number and its text, and end the program.
[[noreturn]] void ScriptErrorTrap(int16_t errorNumber) {
    MessageText message;
    StartMessage(message);
    AppendText(message, "error ");
    AppendDecimal(message, errorNumber);
    AppendText(message, ": ");
    AppendText(message, ErrorText(errorNumber));
    WriteMessage(message);
    EndProgram(kScriptOperationFailed);
}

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

Variable* NamedVariable(const uint8_t* line, const Argument& argument, MessageText& error) {
    Variable* variable = FindOrCreateVariable(line + argument.start, argument.length);
    if (variable == nullptr) {
        AppendText(error, "too many variables: a script may have ");
        AppendDecimal(error, kScriptVariableCapacity);
    }
    return variable;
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

bool RunOperation(const uint8_t* line, MessageText& error) {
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
                temporaries[i] = argument.integer;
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
            arguments.text = &variable->text;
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
            } else if (argument.kind == ArgumentKind::kInteger) {
                arguments.real = static_cast<float>(argument.integer);
            } else {
                Variable* variable = FindVariable(line + argument.start, argument.length);
                if (variable != nullptr && variable->kind != VariableKind::kInteger) {
                    return WrongKind(operation, i, "a number", line, argument, KindName(variable->kind), error);
                }
                arguments.real = static_cast<float>(variable == nullptr ? 0 : variable->integer);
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
    operation.call(arguments);
    return true;
}

bool RunLet(const uint8_t* line, MessageText& error) {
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
    if (value.kind == ArgumentKind::kInteger) {
        variable->kind = VariableKind::kInteger;
        variable->integer = value.integer;
    } else if (value.kind == ArgumentKind::kText) {
        variable->kind = VariableKind::kText;
        variable->text = statement.text;
    } else {
        const Variable* source = FindVariable(line + value.start, value.length);
        if (source == nullptr) {
            variable->kind = VariableKind::kInteger;
            variable->integer = 0;
        } else if (source->kind == VariableKind::kArray) {
            AppendText(error, "let cannot copy ");
            AppendName(error, line, value);
            AppendText(error, ": it is an array");
            return false;
        } else if (source != variable) {
            variable->kind = source->kind;
            variable->integer = source->integer;
            variable->text = source->text;
        }
    }
    return true;
}

bool RunDim(const uint8_t* line, MessageText& error) {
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

bool RunStatement(const uint8_t* line, MessageText& error) {
    switch (statement.kind) {
        case StatementKind::kNothing: return true;
        case StatementKind::kOperation: return RunOperation(line, error);
        case StatementKind::kLet: return RunLet(line, error);
        case StatementKind::kDim: return RunDim(line, error);
        case StatementKind::kPrint: PrintVariables(line, statement); return true;
    }
    return true;
}

}  // namespace

uint8_t RunScript(const LineSource& source, const ErrorOutput& errors) {
    ResetVariables();
    runErrors = &errors;
    lineNumber = 0;
    InstallErrorTrap(ScriptErrorTrap);
    while (true) {
        int16_t length = 0;
        const LineStatus status = source.readLine(source.context, lineBuffer, length);
        if (status == LineStatus::kEnd) return kScriptFinished;
        ++lineNumber;
        MessageText message;
        StartMessage(message);
        if (status == LineStatus::kLineTooLong) {
            AppendText(message, "line is longer than 255 characters");
            WriteMessage(message);
            return kScriptRefused;
        }
        if (!ParseLine(lineBuffer, length, statement, message) || !RunStatement(lineBuffer, message)) {
            WriteMessage(message);
            return kScriptRefused;
        }
    }
}

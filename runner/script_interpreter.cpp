// script_interpreter.cpp — the run loop: fetch a line, parse it, carry it out; for, if, sub and call steer which line comes next.
#include "runner/script_interpreter.h"

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "runner/message_text.h"
#include "runner/script_parser.h"
#include "runner/script_print.h"
#include "runner/script_statements.h"
#include "runner/script_store.h"
#include "runner/script_variables.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

namespace {

// The run in progress, for the trap.
const ErrorOutput* runErrors = nullptr;
// RunScript sets this and runErrors before it reads a line. It puts the console's output in place
// of a null one, so print lines use it without a check.
const PrintOutput* runPrints = nullptr;
// ReadStatement moves this with every line it reads, also those a search passes over. Code that
// reports on an earlier line has to set it back first.
int32_t lineNumber = 0;

// The line being carried out. Static so that a DOS stack need not hold them.
Statement statement;
// The arguments in `statement` are offsets into this text, so the two belong together. Once
// FindClosing has run, both describe the last line it read, not the line being carried out.
const uint8_t* lineText = nullptr;
int16_t lineLength = 0;

// An open for, if or call: where it began and, for a for, how it counts.
struct Frame {
    // Only kFor, kIf and kCall frames are pushed. A sub line skips its body and so opens nothing.
    StatementKind kind;
    int32_t line;       // the for, if or call line
    Variable* counter;  // for: the variable it counts with
    // Computed once, on the for line, as is the step. Changing a variable used in them inside the
    // loop does not change the loop.
    int16_t last;       // for: the last value
    int16_t step;       // for: what each round adds
};

// A stack: entries 0 to depth - 1 are open, the innermost last. An end or else line is matched
// against the top entry alone.
Frame frames[kScriptNestingCapacity];
int16_t depth = 0;

// A named block: its sub line.
struct Block {
    uint8_t name[kScriptNameCapacity];
    int16_t length;
    int32_t line;
};

Block blocks[kScriptBlockCapacity];
int16_t blockCount = 0;
int32_t firstBlockLine = 0;  // 0 while no block is defined

// A Delay is waited in slices this long, with a look for Esc between them (two DOS timer ticks).
constexpr int16_t kDelaySlice = 110;

// What carrying out a line led to.
enum class Outcome : uint8_t { kGoOn, kRefused, kStopped };

void WriteLine(const MessageText& detail) {
    MessageText message;
    AppendText(message, "line ");
    AppendDecimal(message, lineNumber);
    AppendText(message, ": ");
    AppendBytes(message, detail.chars, detail.length);
    runErrors->writeLine(runErrors->context, message.chars, message.length);
}

// A toolkit operation failed: name the line, the number and its text, and end the program.
[[noreturn]] void ScriptErrorTrap(int16_t errorNumber) {
    MessageText detail;
    AppendText(detail, "error ");
    AppendDecimal(detail, errorNumber);
    AppendText(detail, ": ");
    AppendText(detail, ErrorText(errorNumber));
    WriteLine(detail);
    EndProgram(kScriptOperationFailed);
}

// The default also covers a kCall frame, because what a call has open is the body of a sub.
const char* OpenerName(StatementKind kind) {
    switch (kind) {
        case StatementKind::kFor: return "for";
        case StatementKind::kIf: return "if";
        default: return "sub";
    }
}

// Reads line `number` into the statement; `ended` when the script has no such line.
bool ReadStatement(int32_t number, bool& ended, MessageText& detail) {
    // Set before the fetch, so that a line that cannot be fetched or parsed is the one the message
    // names.
    lineNumber = number;
    ended = false;
    switch (FetchLine(number, lineText, lineLength)) {
        // The end of the script is not a failure, so this returns true. `statement` still holds an
        // earlier line then, and callers must look at `ended` before they use it.
        case StoredLine::kEnd: ended = true; return true;
        case StoredLine::kTooLong: AppendText(detail, "line is longer than 255 characters"); return false;
        case StoredLine::kFull:
            AppendText(detail, "loops, conditions and blocks hold more than ");
            AppendDecimal(detail, kScriptStoreCapacity);
            AppendText(detail, " characters or ");
            AppendDecimal(detail, kScriptStoreLines);
            AppendText(detail, " lines of the script open at once");
            return false;
        case StoredLine::kLine: break;
    }
    return ParseLine(lineText, lineLength, statement, detail);
}

// Finds the end that closes the construct opened on line `opener` (or, with `stopAtElse`, an
// else of its own): its line, or 0 with `detail` set. Every line passed over is parsed.
int32_t FindClosing(int32_t opener, StatementKind kind, bool stopAtElse, bool& atElse, MessageText& detail) {
    int16_t nesting = 0;
    atElse = false;
    for (int32_t n = opener + 1;; ++n) {
        bool ended = false;
        // This overwrites `statement` and `lineText`, so a caller must have taken what it needs
        // from its own line before searching. A malformed line refuses the script even in a part
        // that would not have run.
        if (!ReadStatement(n, ended, detail)) return 0;
        if (ended) {
            // The search has run past the last line by now; the message should name the line that
            // was left open.
            lineNumber = opener;
            AppendText(detail, OpenerName(kind));
            AppendText(detail, " has no end");
            return 0;
        }
        if (OpensConstruct(statement.kind)) {
            ++nesting;
        } else if (statement.kind == StatementKind::kEnd) {
            if (nesting == 0) return n;
            --nesting;
        } else if (statement.kind == StatementKind::kElse && nesting == 0 && stopAtElse) {
            // Reached only for an else at the opener's own level. An else of a nested if is passed
            // over, and so is every else when `stopAtElse` is false.
            atElse = true;
            return n;
        }
    }
}

// With kScriptNestingCapacity frames open the next one is refused and the stack stays as it was.
bool Push(const Frame& frame, MessageText& detail) {
    if (depth == kScriptNestingCapacity) {
        AppendText(detail, "loops, conditions and calls nest deeper than ");
        AppendDecimal(detail, kScriptNestingCapacity);
        return false;
    }
    frames[depth++] = frame;
    return true;
}

// Whether a for counting by `step` goes on at `value`; a step of 0 never ends.
bool Continues(int32_t value, int16_t last, int16_t step) {
    // The value comes in 32 bits, so a counter that steps out of the 16-bit range ends the loop
    // instead of wrapping. A for up to 32767 by 1 stops when 32768 arrives here.
    if (value < -32768 || value > 32767) return false;
    if (step > 0) return value <= last;
    if (step < 0) return value >= last;
    return true;
}

Variable* CountingVariable(const Argument& name, MessageText& detail) {
    Variable* counter = NamedVariable(lineText, name, detail);
    if (counter == nullptr) return nullptr;
    // The loop counts through `integer`, so a string or an array is refused before a frame can
    // point to it.
    if (counter->kind != VariableKind::kInteger) {
        AppendText(detail, "for cannot count with ");
        AppendQuoted(detail, lineText + name.start, name.length);
        AppendText(detail, counter->kind == VariableKind::kText ? ": it is a string" : ": it is an array");
        return nullptr;
    }
    return counter;
}

Outcome RunFor(int32_t& next, MessageText& detail) {
    Variable* counter = CountingVariable(statement.arguments[0], detail);
    int16_t first = 0;
    int16_t last = 0;
    // Stays 1 when the line gives no step, that is, when it has three arguments instead of four.
    int16_t step = 1;
    if (counter == nullptr || !IntegerValue(lineText, statement.arguments[1], first, detail) ||
        !IntegerValue(lineText, statement.arguments[2], last, detail) ||
        (statement.argumentCount == 4 && !IntegerValue(lineText, statement.arguments[3], step, detail))) {
        return Outcome::kRefused;
    }
    // Stored only after both bounds and the step are computed, so an expression that uses the
    // counter sees its value from before the loop. It is stored even if no round runs: from 5 to 1
    // by 1 leaves 5.
    counter->integer = first;
    const int32_t opener = next;
    if (Continues(first, last, step)) {
        next = opener + 1;
        return Push(Frame{StatementKind::kFor, opener, counter, last, step}, detail) ? Outcome::kGoOn
                                                                                     : Outcome::kRefused;
    }
    bool atElse = false;
    const int32_t end = FindClosing(opener, StatementKind::kFor, false, atElse, detail);
    // If no end was found this gives 1, but the refusal ends the run before `next` is used.
    next = end + 1;
    return end == 0 ? Outcome::kRefused : Outcome::kGoOn;
}

// The end line does not say what it closes; the top frame decides. A call returns, a for may go
// round again, and an if is simply left.
Outcome RunEnd(int32_t& next, MessageText& detail) {
    if (depth == 0) {
        AppendText(detail, "end without for, if or sub");
        return Outcome::kRefused;
    }
    Frame& frame = frames[depth - 1];
    if (frame.kind == StatementKind::kCall) {
        // The frame holds the call line, so the run goes on just below the call and not below the
        // block.
        next = frame.line + 1;
        --depth;
        return Outcome::kGoOn;
    }
    if (frame.kind == StatementKind::kFor) {
        // Looked at once a round, so that a loop with step 0 can still be stopped from the
        // keyboard.
        if (KeyboardStopAsked()) return Outcome::kStopped;
        // RunFor checked the kind only when the loop began. A line in the body may have changed it
        // since, so it is checked again before `integer` is read.
        if (frame.counter->kind != VariableKind::kInteger) {
            lineNumber = frame.line;
            AppendText(detail, "for's variable was made a string inside the loop");
            return Outcome::kRefused;
        }
        // Starts from the counter as it stands, so a body that assigns to it changes the number of
        // rounds. The sum is made in 32 bits, where 32767 + 1 does not wrap.
        const int32_t value = static_cast<int32_t>(frame.counter->integer) + frame.step;
        if (Continues(value, frame.last, frame.step)) {
            // Written only when another round follows. After counting from 1 to 3 the variable is
            // left at 3, not 4.
            frame.counter->integer = static_cast<int16_t>(value);
            next = frame.line + 1;
            return Outcome::kGoOn;
        }
    }
    // Reached by an if and by a for that has finished: the frame goes, and the run continues below
    // the end.
    --depth;
    ++next;
    return Outcome::kGoOn;
}

Outcome RunIf(int32_t& next, MessageText& detail) {
    int16_t condition = 0;
    if (!IntegerValue(lineText, statement.arguments[0], condition, detail)) return Outcome::kRefused;
    const int32_t opener = next;
    // Any value but 0 counts as true, not just the -1 that comparisons give.
    if (condition == 0) {
        bool atElse = false;
        const int32_t closing = FindClosing(opener, StatementKind::kIf, true, atElse, detail);
        if (closing == 0) return Outcome::kRefused;
        next = closing + 1;
        // The search stopped at the if's own end, which is now skipped, so no frame may be left
        // for it to close.
        if (!atElse) return Outcome::kGoOn;
    } else {
        next = opener + 1;
    }
    // Both the first part and the else part need a frame, because the end line that finishes
    // either of them pops one.
    return Push(Frame{StatementKind::kIf, opener, nullptr, 0, 0}, detail) ? Outcome::kGoOn : Outcome::kRefused;
}

// Met by running into it from the first part of an if, so the rest up to the end is skipped. A
// false condition lands below the else and does not come here.
Outcome RunElse(int32_t& next, MessageText& detail) {
    if (depth == 0 || frames[depth - 1].kind != StatementKind::kIf) {
        AppendText(detail, "else without if");
        return Outcome::kRefused;
    }
    bool atElse = false;
    // Searches again from the if line, so a missing end is reported there; the else is passed over
    // on the way. Those lines are still stored, since RunScript forgets lines only while nothing
    // is open.
    const int32_t end = FindClosing(frames[depth - 1].line, StatementKind::kIf, false, atElse, detail);
    if (end == 0) return Outcome::kRefused;
    // The end line is jumped over and RunEnd will not see it, so the frame is popped here.
    --depth;
    next = end + 1;
    return Outcome::kGoOn;
}

// Compares byte for byte with the name in the current `lineText`, so it must be called before a
// search reads other lines.
Block* FindBlock(const Argument& name) {
    for (int16_t i = 0; i < blockCount; ++i) {
        Block& block = blocks[i];
        if (block.length != name.length) continue;
        bool same = true;
        for (int16_t k = 0; k < name.length && same; ++k) same = block.name[k] == lineText[name.start + k];
        if (same) return &block;
    }
    return nullptr;
}

// Records where the block begins and skips its body, which runs only through a call.
Outcome RunSub(int32_t& next, MessageText& detail) {
    const Argument& name = statement.arguments[0];
    if (depth > 0) {
        AppendText(detail, "sub cannot stand inside for, if or a block");
        return Outcome::kRefused;
    }
    if (const Block* known = FindBlock(name)) {
        AppendText(detail, "block ");
        AppendQuoted(detail, lineText + name.start, name.length);
        AppendText(detail, " is already defined on line ");
        AppendDecimal(detail, known->line);
        return Outcome::kRefused;
    }
    if (blockCount == kScriptBlockCapacity) {
        AppendText(detail, "too many blocks: a script may have ");
        AppendDecimal(detail, kScriptBlockCapacity);
        return Outcome::kRefused;
    }
    Block& block = blocks[blockCount++];
    // The name is copied because `lineText` moves on to other lines as soon as the search below
    // starts.
    for (int16_t k = 0; k < name.length; ++k) block.name[k] = lineText[name.start + k];
    block.length = name.length;
    block.line = next;
    // Blocks are defined in line order, so the first has the lowest line. Keeping the lines from
    // there on keeps every block's body for later calls.
    if (firstBlockLine == 0) firstBlockLine = next;
    bool atElse = false;
    const int32_t end = FindClosing(next, StatementKind::kSub, false, atElse, detail);
    next = end + 1;
    return end == 0 ? Outcome::kRefused : Outcome::kGoOn;
}

// A block is known once its sub line has been carried out, so a call must come after it. A block
// may call itself; Push stops that when the frames run out.
Outcome RunCall(int32_t& next, MessageText& detail) {
    const Argument& name = statement.arguments[0];
    const Block* block = FindBlock(name);
    if (block == nullptr) {
        AppendText(detail, "call of ");
        AppendQuoted(detail, lineText + name.start, name.length);
        AppendText(detail, ": no sub of that name stands above this line");
        return Outcome::kRefused;
    }
    if (KeyboardStopAsked()) return Outcome::kStopped;
    if (!Push(Frame{StatementKind::kCall, next, nullptr, 0, 0}, detail)) return Outcome::kRefused;
    next = block->line + 1;
    return Outcome::kGoOn;
}

// 27 is Esc and 3 is Ctrl-C.
bool IsStopKey(int16_t code) { return code == 27 || code == 3; }

Outcome RunWaitKey(MessageText& detail) {
    // Waits without a time limit until a key can be taken.
    while (!KeyboardTakeKey()) {
    }
    const int16_t code = KeyboardKeyCode();
    if (IsStopKey(code)) return Outcome::kStopped;
    static const uint8_t kKeyName[] = {'k', 'e', 'y'};
    // The script gets the key's code through the variable `key`, which is made here if no line has
    // made it yet. A stop key ends the run before this and leaves the variable alone.
    Variable* key = FindOrCreateVariable(kKeyName, 3);
    if (key == nullptr || key->kind != VariableKind::kInteger) {
        AppendText(detail, key == nullptr ? "too many variables: WaitKey cannot make key"
                                          : "WaitKey cannot set key: it is not an integer");
        return Outcome::kRefused;
    }
    key->integer = code;
    return Outcome::kGoOn;
}

Outcome RunDelay(MessageText& detail) {
    int16_t left = 0;
    if (!IntegerValue(lineText, statement.arguments[0], left, detail)) return Outcome::kRefused;
    // A delay of 250 is waited as 110, 110 and 30. Zero or a negative number waits not at all and
    // skips the look at the keyboard too.
    while (left > 0) {
        const int16_t slice = left < kDelaySlice ? left : kDelaySlice;
        ClockWait(static_cast<uint16_t>(slice));
        left = static_cast<int16_t>(left - slice);
        if (KeyboardStopAsked()) return Outcome::kStopped;
    }
    return Outcome::kGoOn;
}

// Carries out the statement read from line `next`, and moves `next` on to the line that follows.
Outcome Carry(int32_t& next, MessageText& detail) {
    bool done = true;
    switch (statement.kind) {
        case StatementKind::kNothing: break;
        case StatementKind::kOperation: done = RunOperation(lineText, statement, lineNumber, detail); break;
        case StatementKind::kLet: done = RunLet(lineText, statement, detail); break;
        case StatementKind::kDim: done = RunDim(lineText, statement, detail); break;
        case StatementKind::kRandom: done = RunRandom(lineText, statement, detail); break;
        case StatementKind::kPrint: PrintVariables(lineText, statement, *runPrints); break;
        // This and the five cases after it set `next` themselves, since the line to follow may lie
        // far off. The statements that leave the switch by break go on to the next line below.
        case StatementKind::kFor: return RunFor(next, detail);
        case StatementKind::kEnd: return RunEnd(next, detail);
        case StatementKind::kIf: return RunIf(next, detail);
        case StatementKind::kElse: return RunElse(next, detail);
        case StatementKind::kSub: return RunSub(next, detail);
        case StatementKind::kCall: return RunCall(next, detail);
        case StatementKind::kWaitKey: {
            const Outcome outcome = RunWaitKey(detail);
            ++next;
            return outcome;
        }
        case StatementKind::kDelay: {
            const Outcome outcome = RunDelay(detail);
            ++next;
            return outcome;
        }
    }
    ++next;
    return done ? Outcome::kGoOn : Outcome::kRefused;
}

}  // namespace

uint8_t RunScript(const LineSource& source, const ErrorOutput& errors, const PrintOutput* prints) {
    ResetVariables();
    ResetRandom();
    ResetStore(source);
    // These tables are static, so without this a second run in the same program would begin with
    // the frames and blocks of the first.
    depth = 0;
    blockCount = 0;
    firstBlockLine = 0;
    runErrors = &errors;
    runPrints = prints != nullptr ? prints : &ConsolePrintOutput();
    lineNumber = 0;
    // Installed after `runErrors` is set, because the trap writes its message through it.
    InstallErrorTrap(ScriptErrorTrap);
    // Lines count from 1, which leaves 0 free to mean "no block" in firstBlockLine and "not found"
    // from FindClosing.
    int32_t next = 1;
    while (true) {
        MessageText detail;
        // With nothing open, no line before this one is needed again but the blocks.
        if (depth == 0) ForgetLinesBefore(firstBlockLine != 0 ? firstBlockLine : next);
        bool ended = false;
        if (ReadStatement(next, ended, detail) && ended) {
            if (depth == 0) return kScriptFinished;
            // The script ended inside an open construct; the innermost one is named, on the line
            // that opened it.
            lineNumber = frames[depth - 1].line;
            AppendText(detail, OpenerName(frames[depth - 1].kind));
            AppendText(detail, " has no end");
        }
        // Text in `detail` marks a refusal, so a line is carried out only if reading it left none.
        // A refusal from Carry falls through to the same message below.
        if (detail.length == 0) {
            const Outcome outcome = Carry(next, detail);
            if (outcome == Outcome::kStopped) return kScriptStopped;
            if (outcome == Outcome::kGoOn) continue;
        }
        WriteLine(detail);
        return kScriptRefused;
    }
}

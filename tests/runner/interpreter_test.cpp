// interpreter_test.cpp — scripts run in process on the host machine: what lines refuse, and what variables hold after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/machine_binding.h"
#include "runner/operation_watch.h"
#include "runner/script_interpreter.h"
#include "runner/script_variables.h"
#include "runner/script_warnings.h"

namespace {

// Runs scripts, given as lists of lines, through RunScript and checks the status, the error and
// print lines, and the variables left behind. RunLines hands the interpreter callbacks whose
// context pointers lead to local objects: one deals out the lines, the others collect what comes
// back. Variables can still be read after a run, but the next run starts without them, so Named
// and Text have to be used before RunLines is called again.
struct Lines {
    std::vector<std::string> lines;
    size_t next = 0;
};

// A line of exactly kScriptLineCapacity characters still fits; a longer one is turned away before
// a byte is copied, so the buffer cannot overflow. On kEnd and kLineTooLong neither buffer nor
// length is written.
LineStatus ReadFromVector(void* context, uint8_t* buffer, int16_t& length) {
    Lines& lines = *static_cast<Lines*>(context);
    if (lines.next >= lines.lines.size()) return LineStatus::kEnd;
    const std::string& line = lines.lines[lines.next++];
    if (line.size() > static_cast<size_t>(kScriptLineCapacity)) return LineStatus::kLineTooLong;
    length = static_cast<int16_t>(line.size());
    for (size_t i = 0; i < line.size(); ++i) buffer[i] = static_cast<uint8_t>(line[i]);
    return LineStatus::kLine;
}

// The text is taken by its length, not up to a closing zero. Each call adds one entry, so the size
// of the vector counts the messages.
void CollectError(void* context, const uint8_t* text, int16_t length) {
    static_cast<std::vector<std::string>*>(context)->emplace_back(reinterpret_cast<const char*>(text),
                                                                  static_cast<size_t>(length));
}

struct Outcome {
    uint8_t status;
    std::vector<std::string> errors;
    std::string printed;  // the print lines, each ended by a line feed
};

// Appends without a separator, so a print line may arrive in several pieces; EndPrintLine alone
// puts in the line feed.
void CollectPrint(void* context, const uint8_t* text, int16_t length) {
    static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

void EndPrintLine(void* context) { static_cast<std::string*>(context)->push_back('\n'); }

// The source and the outputs hold only pointers to lines and run, which is enough because
// RunScript has finished with them before this function returns.
Outcome RunLines(std::vector<std::string> script) {
    static TandyMachine machine;  // this test program's one machine, carried from run to run
    BindMachine(machine);
    Lines lines{std::move(script)};
    Outcome run{};
    const LineSource source{ReadFromVector, &lines};
    const ErrorOutput errors{CollectError, &run.errors};
    const PrintOutput prints{CollectPrint, EndPrintLine, &run.printed};
    run.status = RunScript(source, errors, &prints);
    return run;
}

// A missing name fails the test but still gives back a valid, empty variable, so the caller's next
// read does not go through a null pointer.
const Variable& Named(const char* name) {
    const Variable* variable = FindVariable(reinterpret_cast<const uint8_t*>(name),
                                            static_cast<int16_t>(std::char_traits<char>::length(name)));
    EXPECT_NE(variable, nullptr) << name;
    static Variable none{};
    return variable != nullptr ? *variable : none;
}

// Follows variable.text without a check, so the variable must hold a string.
std::string Text(const Variable& variable) {
    return std::string(reinterpret_cast<const char*>(variable.text->chars), static_cast<size_t>(variable.text->length));
}

// The error is the whole message, line number included, and is compared as it stands.
struct RefusalCase {
    std::vector<std::string> script;
    std::string error;
};

// Block sizes follow from the video mode: 3 elements of header, then for each row the bytes its
// pixels fill plus one. In mode 8, with 2 pixels a byte, 2 rows of 4 columns need 3 + 2 * (4/2 +
// 1) = 9, and 10 rows of 160 columns need 3 + 10 * 81 = 813. An array of 2 cannot hold even the
// header. For the limit on all arrays, two of 32767 take 65534 of the 65536 elements and leave 2.
TEST(ScriptInterpreter, LinesThatCannotBeCarriedOutEndTheRunWithStatus2) {
    std::vector<std::string> sixtyFive;
    for (int i = 0; i < 65; ++i) sixtyFive.push_back("let v" + std::to_string(i) + " " + std::to_string(i));
    const RefusalCase cases[] = {
        {{"# comment", "", "DrawCircle 1 2"}, R"(line 3: unknown operation "DrawCircle")"},
        {{"PrintAt 0 0 15 t 0"}, R"(line 1: PrintAt argument 4 must be a string, "t" is an integer)"},
        {{"let s \"x\"", "DrawLine s 0 0 0 1"}, R"(line 2: DrawLine argument 1 must be an integer, "s" is a string)"},
        {{"dim b 4", "ReadPixel 0 0 b"}, R"(line 2: ReadPixel argument 3 must be an integer, "b" is an array)"},
        {{"GetBlock 0 0 1 1 b"}, R"(line 1: GetBlock argument 5 must be an array, "b" is not dimensioned)"},
        {{"let b 3", "PutBlock 0 0 b 0"}, R"(line 2: PutBlock argument 3 must be an array, "b" is an integer)"},
        {{"let s \"2\"", "RoundUp s r"}, R"(line 2: RoundUp argument 1 must be a number, "s" is a string)"},
        {{"let s \"2\"", "RoundUp 2 s"}, R"(line 2: RoundUp argument 2 must be an integer, "s" is a string)"},
        {{"dim b 5", "dim b 5"}, R"(line 2: array "b" is already dimensioned)"},
        {{"dim b 5", "let b 1"}, R"(line 2: let cannot set "b": it is an array)"},
        {{"dim b 5", "let x b"}, R"(line 2: let cannot copy "b": it is an array)"},
        {{"dim a 32767", "dim b 32767", "dim c 3"},
         R"(line 3: dim "c" needs 3 elements, but only 2 of the 65536 for all arrays are left)"},
        {sixtyFive, "line 65: too many variables: a script may have 64"},
        {{"let s \"a\"", "let n 1+s"}, R"(line 2: "s" is a string, not an integer)"},
        {{"let s \"a\"", "PlotPixel s+1 0 1"}, R"(line 2: "s" is a string, not an integer)"},
        {{"let m 8", "SetVideoMode m -1", "dim blk 10", "GetBlock 0 0 1 3 blk", "dim small 8",
          "GetBlock 0 0 1 3 small"},
         R"(line 6: block array "small" has 8 elements, GetBlock needs 9)"},
        // Mode 8, rows 0 to 9, columns 0 to 159: 10 rows of 81 bytes.
        {{"let m 8", "SetVideoMode m -1", "dim blk 10", "GetBlock 0 0 9 159 blk"},
         R"(line 4: block array "blk" has 10 elements, GetBlock needs 813)"},
        // Taken in mode 10 (4 pixels a byte), put in mode 8 (2 a byte): the rows grow from 3 bytes to 5.
        {{"let m 10", "SetVideoMode m -1", "dim a 9", "GetBlock 0 0 1 7 a", "let m 8", "SetVideoMode m -1",
          "PutBlock 0 0 a 0"},
         R"(line 7: block array "a" has 9 elements, PutBlock needs 13)"},
        {{"dim t 2", "PutBlock 0 0 t 0"}, R"(line 2: block array "t" has 2 elements, PutBlock needs 3)"},
        {{"let ok 1", std::string(256, 'x')}, "line 2: line is longer than 255 characters"},
    };
    for (const RefusalCase& c : cases) {
        const Outcome run = RunLines(c.script);
        EXPECT_EQ(run.status, kScriptRefused) << c.error;
        // Stops the test here if there is no message, since the next line reads the first one.
        // Exactly one is expected because the first refused line ends the run.
        ASSERT_EQ(run.errors.size(), 1u) << c.error;
        EXPECT_EQ(run.errors[0], c.error);
    }
}

// TurtleDraw changes the variables it is given: it moves x and y and cuts the part it has drawn
// off the string. The second call therefore starts where the first one ended, and the checks below
// read the values after both.
TEST(ScriptInterpreter, VariablesPassByReferenceAndLiteralsThroughTemporaries) {
    const Outcome run = RunLines({
        "let m 8",
        "SetVideoMode m -1",
        "let x 80",
        "let y 100",
        "let cmd \"S10T5\"",
        "TurtleDraw x y cmd 14",
        "let rest \"T3s1\"",
        "TurtleDraw x y rest 14",
        "let px 85",
        "let py 90",
        "ReadPixel px py colour",
        "ReadPixel 85 90 40",  // the literal's temporary takes the colour; nothing else changes
        "let bad 11",
        "SetVideoMode bad 0",
        "let copy cmd",
        "let n -7",
        "let k n",
        "RoundUp 2.25 r1",
        "RoundUp -1 r2",
        "RoundUp unset r3",
        "let v 7",
        "RoundUp v r4",
        "GetVideoMode now",
    });
    ASSERT_EQ(run.status, kScriptFinished) << (run.errors.empty() ? "" : run.errors[0]);
    // S10 takes y from 100 to 90, then T5 and T3 take x from 80 to 88. The pixel read at 85, 90
    // lies on that last stretch and so has the line's colour 14.
    EXPECT_EQ(Named("x").integer, 88);
    EXPECT_EQ(Named("y").integer, 90);
    EXPECT_EQ(Text(Named("cmd")), "");
    EXPECT_EQ(Text(Named("rest")), "s1");  // the lower-case letter stops the run and stays
    EXPECT_EQ(Named("colour").integer, 14);
    EXPECT_EQ(Named("bad").integer, -1);  // SetVideoMode refuses mode 11 by writing -1 back
    // The copy was made after TurtleDraw had emptied cmd, so only its kind tells it from a
    // variable that was never set.
    EXPECT_EQ(Named("copy").kind, VariableKind::kText);
    EXPECT_EQ(Named("k").integer, -7);
    EXPECT_EQ(Named("r1").integer, 3);
    EXPECT_EQ(Named("r2").integer, -1);
    EXPECT_EQ(Named("r3").integer, 0);
    EXPECT_EQ(Named("r4").integer, 7);
    EXPECT_EQ(Named("now").integer, 8);
}

TEST(ScriptInterpreter, ExpressionsGoToOperationsThroughTemporaries) {
    const Outcome run = RunLines({
        "SetVideoMode 8 -1",
        "let x 10",
        "let y 20",
        "PlotPixel x+1 y*2 (x - 3)",
        "ReadPixel 11 40 c",
        "GetVideoMode (m)",  // a value in parentheses is a temporary: m stays unset
        "RoundUp x/4 r",
    });
    ASSERT_EQ(run.status, kScriptFinished) << (run.errors.empty() ? "" : run.errors[0]);
    // The arguments came to 10+1, 20*2 and 10-3, so the pixel at 11, 40 has colour 7.
    EXPECT_EQ(Named("c").integer, 7);
    EXPECT_EQ(FindVariable(reinterpret_cast<const uint8_t*>("m"), 1), nullptr);
    EXPECT_EQ(Named("r").integer, 2);  // x/4 is the integer 2 before RoundUp sees it
}

struct FlowCase {
    std::vector<std::string> script;
    std::string printed;
};

// The counter keeps the value of the last round when a loop ends. In the last case the body sees i
// as 1, 4, 7 and 10 and adds 2 each time; after the fourth round i is 12, the next value 13 is
// past 10, and the loop ends with n=4 and i=12. The nested loops run 3, 2 and 1 inner rounds
// because the inner start is read afresh from a, which gives 6.
TEST(ScriptInterpreter, LoopsConditionsAndBlocksSteerTheLines) {
    const FlowCase cases[] = {
        {{"let sum 0", "for i 1 10", "let sum sum+i", "end", "print sum i"}, "sum=55 i=10\n"},
        {{"let s 0", "for i 5 1 -2", "let s s*10+i", "end", "print s"}, "s=531\n"},
        // A loop whose first value is past its last runs no round; the lines inside are passed over.
        {{"let n 0", "for j 5 1", "let n 99", "end", "print n j"}, "n=0 j=5\n"},
        // Counting up to the largest integer ends rather than wrapping round.
        {{"let n 0", "for i 32765 32767", "let n n+1", "end", "print n i"}, "n=3 i=32767\n"},
        {{"let n 0", "for a 1 3", "for b a 3", "let n n+1", "end", "end", "print n"}, "n=6\n"},
        {{"for x 1 4", "if x MOD 2 = 0", "print x", "else", "if x=1", "print x", "end", "end", "end"},
         "x=1\nx=2\nx=4\n"},
        {{"let x 0", "if x", "let x 1", "end", "print x"}, "x=0\n"},
        {{"sub twice", "let n n*2", "end", "let n 3", "call twice", "call twice", "print n"}, "n=12\n"},
        {{"sub inner", "let n n+1", "end", "sub outer", "call inner", "call inner", "end", "for i 1 3", "call outer",
          "end", "print n"},
         "n=6\n"},
        // The body may change its counter: the next round counts on from the changed value.
        {{"let n 0", "for i 1 10", "let n n+1", "let i i+2", "end", "print n i"}, "n=4 i=12\n"},
    };
    for (const FlowCase& c : cases) {
        const Outcome run = RunLines(c.script);
        // The second line of the script names the case in a failure message, so each script in
        // this table needs at least two lines.
        EXPECT_EQ(run.status, kScriptFinished) << c.script[1] << (run.errors.empty() ? "" : ": " + run.errors[0]);
        EXPECT_EQ(run.printed, c.printed) << c.script[1];
    }
}

// An end closes the innermost open line. In the third case the first end closes the if, so the
// second else meets the for and is refused; in the sixth the only end goes to the if, and the for
// is the one reported as open. A missing end is reported with the line that opened the block, not
// with the last line of the script. Loops that run no round and conditions that are false need
// their end as well.
TEST(ScriptInterpreter, LinesThatDoNotCloseOrDoNotOpenAreRefusedWithTheirLine) {
    const RefusalCase cases[] = {
        {{"let a 1", "end"}, "line 2: end without for, if or sub"},
        {{"else"}, "line 1: else without if"},
        {{"for i 1 3", "if i", "else", "end", "else", "end"}, "line 5: else without if"},
        {{"let a 1", "for i 1 3", "let a 2"}, "line 2: for has no end"},
        {{"for i 1 0", "let a 2"}, "line 1: for has no end"},
        {{"for i 1 2", "if i=1", "end"}, "line 1: for has no end"},
        {{"if 0", "let a 1"}, "line 1: if has no end"},
        {{"sub s", "PlotPixel 1 1 1"}, "line 1: sub has no end"},
        {{"for i 1 2", "sub s", "end", "end"}, "line 2: sub cannot stand inside for, if or a block"},
        {{"call s"}, R"(line 1: call of "s": no sub of that name stands above this line)"},
        {{"sub s", "end", "sub s", "end"}, R"(line 3: block "s" is already defined on line 1)"},
        {{"sub r", "call r", "end", "call r"}, "line 2: loops, conditions and calls nest deeper than 32"},
        // A line passed over is still read: its fault is named with its own line.
        {{"if 0", "let x 1", "DrawCircle 1 2 3", "end"}, R"(line 3: unknown operation "DrawCircle")"},
        {{"Random 0 x"}, "line 1: Random needs a count of 1 or more, not 0"},
        {{"let s \"a\"", "for s 1 2", "end"}, R"(line 2: for cannot count with "s": it is a string)"},
        {{"for i 1 2", "let i \"x\"", "end"}, "line 1: for's variable was made a string inside the loop"},
        {{"let s \"a\"", "if s", "end"}, R"(line 2: "s" is a string, not an integer)"},
    };
    // Cases are named by their expected error here, because some of these scripts have a single
    // line.
    for (const RefusalCase& c : cases) {
        const Outcome run = RunLines(c.script);
        EXPECT_EQ(run.status, kScriptRefused) << c.error;
        ASSERT_EQ(run.errors.size(), 1u) << c.error;
        EXPECT_EQ(run.errors[0], c.error);
    }
}

// The script prints r only when it falls outside 0 to 5, so a correct run prints nothing but the
// last value, seen_r. Equal output from two runs shows that the draws start from the same point
// each time.
TEST(ScriptInterpreter, RandomDrawsEveryValueBelowItsCountAndTheSameEachRun) {
    const std::vector<std::string> script = {"dim seen 6", "for i 1 300",  "Random 6 r", "if r<0 OR r>5", "print r",
                                             "end",        "let seen_r r", "end",        "print seen_r"};
    const Outcome first = RunLines(script);
    const Outcome second = RunLines(script);
    ASSERT_EQ(first.status, kScriptFinished) << (first.errors.empty() ? "" : first.errors[0]);
    EXPECT_EQ(first.printed, second.printed);
    // Searching backwards from position 0 can match only at the very start, so any r= line printed
    // earlier makes this fail.
    EXPECT_EQ(first.printed.rfind("seen_r=", 0), 0u) << first.printed;  // no value out of range was printed
    std::vector<int> counts(6, 0);
    // With 600 draws over 6 values each should come up about 100 times; asking for more than 50
    // leaves wide room. As the draws repeat from run to run, the result does not change by chance.
    const Outcome run = RunLines({"for i 1 600", "Random 6 r", "print r", "end"});
    // Each value is a single digit right after "r=", so the character two places on gives the
    // index into counts, and moving on by 2 keeps the search from finding the same place again.
    for (size_t at = 0; (at = run.printed.find("r=", at)) != std::string::npos; at += 2) {
        ++counts[static_cast<size_t>(run.printed[at + 2] - '0')];
    }
    for (int value = 0; value < 6; ++value) EXPECT_GT(counts[static_cast<size_t>(value)], 50) << value;
}

// Each repeated line has 32 characters, so 8000 of them come to 256000, far more than the 65536
// the store holds. The straight script still runs, because its lines are not needed again once
// carried out. Put inside a loop, the same lines have to be kept for the second round, and the
// script is refused.
TEST(ScriptInterpreter, AScriptLongerThanTheStoreRunsWhileNoLoopSpansMoreThanItHolds) {
    std::vector<std::string> straight = {"let n 0"};
    for (int i = 0; i < 8000; ++i) straight.push_back("let n n+1 # " + std::string(20, 'x'));
    straight.push_back("print n");
    const Outcome long_run = RunLines(straight);
    ASSERT_EQ(long_run.status, kScriptFinished) << (long_run.errors.empty() ? "" : long_run.errors[0]);
    EXPECT_EQ(long_run.printed, "n=8000\n");

    std::vector<std::string> wide = {"for i 1 2"};
    for (int i = 0; i < 8000; ++i) wide.push_back("let n n+1 # " + std::string(20, 'x'));
    wide.push_back("end");
    const Outcome refused = RunLines(wide);
    EXPECT_EQ(refused.status, kScriptRefused);
    ASSERT_EQ(refused.errors.size(), 1u);
    // Looks for part of the message only, so the line number in front of it is left open.
    EXPECT_NE(refused.errors[0].find("loops, conditions and blocks hold more than 65536 characters"), std::string::npos)
        << refused.errors[0];
}

struct WarningCase {
    std::vector<std::string> script;
    std::vector<std::string> warnings;
};

// Each kind of call that silently does nothing warns once, on standard error; the run goes on and
// ends as it would have.
TEST(ScriptInterpreter, SilentCallsWarnOnceEachAndTheRunGoesOn) {
    // The tables also hold calls that must stay quiet. DrawLine in text mode follows a PlotPixel
    // that has already given that warning. Colour 131 is 128 + 3, an exclusive-or with colour 3,
    // and is allowed in mode 10. HELLO at column 15 fills columns 15 to 19 and just fits the 20 of
    // mode 8, while at column 16 it would need a column 20.
    const WarningCase cases[] = {
        {{"SetVideoMode 7 -1", "let m 11", "SetVideoMode m 0", "PlotPixel 1 1 15", "DrawLine 0 0 9 9 15"},
         {"line 1: warning: SetVideoMode refuses mode 7 (it enters modes 8, 9 and 10 only) and writes -1 back: the "
          "mode stays as it was",
          "line 4: warning: PlotPixel in text mode 3 draws no picture: the toolkit draws in modes 8, 9 and 10"}},
        {{"SetVideoMode 8 -1", "ClearScreen 1", "ClearWindow 2", "ClearScreen 256"},
         {"line 2: warning: ClearScreen 1 blanks to colour 0: the blanking takes its colour from the high byte "
          "(ClearScreen 256 blanks to colour 1)"}},
        {{"SetVideoMode 10 -1", "PlotPixel 0 0 3", "PlotPixel 0 0 131", "DrawLine 0 0 5 5 4", "DrawBox 0 0 5 5 200 1"},
         {"line 4: warning: DrawLine colour 4 is none of mode 10's colours 0 to 3 (128 to 131 by exclusive-or)"}},
        {{"SetVideoMode 8 -1", "PrintAt 0 15 15 \"HELLO\" 0", "PrintAt 0 16 15 \"HELLO\" 0"},
         {"line 3: warning: PrintAt draws nothing (two bells instead): 5 characters from column 16 run past the 20 "
          "columns of mode 8"}},
        {{"SetVideoMode 8 -1", "let x 80", "let y 100", "TurtleDraw x y \"U20 R20\" 15", "TurtleDraw x y \"S5\" 15"},
         {"line 4: warning: TurtleDraw stopped at \" R20\": a direction string is capitals S to Z, each with its "
          "distance; a blank, a small letter or any other character ends it"}},
    };
    for (const WarningCase& c : cases) {
        std::vector<std::string> warnings;
        const ErrorOutput out{CollectError, &warnings};
        // The watch has to be set before the run and taken off after it: it reports into warnings,
        // which ends with this round of the loop, and a watch left in place would also follow the
        // runs of later tests.
        WarnAboutSilentCalls(out);
        const Outcome run = RunLines(c.script);
        SetOperationWatch(nullptr);
        EXPECT_EQ(run.status, kScriptFinished) << c.script[1];
        EXPECT_EQ(warnings, c.warnings) << c.script[1];
    }
}

// GetBlock takes rows 0 to 1 and columns 0 to 3 in mode 8. After ClearScreen, a PutBlock with 0
// brings the pixels back, and a second one with 3 combines them with themselves by exclusive-or,
// which leaves colour 0.
TEST(ScriptInterpreter, BlocksRoundTripThroughArrays) {
    const Outcome run = RunLines({
        "let m 8",
        "SetVideoMode m -1",
        "PlotPixel 0 0 1",
        "PlotPixel 1 0 2",
        "PlotPixel 2 1 3",
        "dim blk 9",
        "GetBlock 0 0 1 3 blk",
        "ClearScreen 0",
        "PutBlock 0 0 blk 0",
        "ReadPixel 0 0 a",
        "ReadPixel 1 0 b",
        "ReadPixel 2 1 c",
        "PutBlock 0 0 blk 3",
        "ReadPixel 0 0 d",
    });
    ASSERT_EQ(run.status, kScriptFinished) << (run.errors.empty() ? "" : run.errors[0]);
    const BlockArray block = ArrayOf(Named("blk"));
    // Must stop the test on a wrong size, since the checks below read elements up to index 7.
    ASSERT_EQ(block.size, 9);
    // Elements 1 and 2 hold the numbers of rows and columns, and the pixels start at element 3. A
    // row takes 3 elements, so the second one starts at 6; its pixel in column 2 is the left half
    // of the second byte, which makes element 7 equal to 0x30.
    EXPECT_EQ(block.elements[1], 2);
    EXPECT_EQ(block.elements[2], 4);
    EXPECT_EQ(block.elements[3], 0x12);  // left pixel in the high nibble
    EXPECT_EQ(block.elements[7], 0x30);
    EXPECT_EQ(Named("a").integer, 1);
    EXPECT_EQ(Named("b").integer, 2);
    EXPECT_EQ(Named("c").integer, 3);
    EXPECT_EQ(Named("d").integer, 0);  // exclusive-or with itself
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define RUNNER_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, GCC through the macro tested above. The
// question stands in an #if of its own because a compiler without __has_feature could not read it
// as part of the #elif.
#define RUNNER_TEST_ASAN 1
#endif
#endif

#ifdef RUNNER_TEST_ASAN
#include <sanitizer/asan_interface.h>

namespace {

// Under the sanitizer the element just past each array is poisoned, so a block operation that
// overran its array into the next one would be caught where it happens.
TEST(ScriptInterpreter, TheElementPastEachArrayIsPoisoned) {
    const Outcome run = RunLines({"dim a 5", "dim b 8", "dim c 1"});
    ASSERT_EQ(run.status, kScriptFinished);
    for (const char* name : {"a", "b", "c"}) {
        const BlockArray array = ArrayOf(Named(name));
        // The size is given in bytes, 2 for each 16-bit element, and a null result means that no
        // byte of the array is poisoned. Together with the next check this fixes the border
        // exactly: the last element can be used and the one after it cannot.
        EXPECT_EQ(__asan_region_is_poisoned(array.elements, static_cast<size_t>(array.size) * 2), nullptr) << name;
        EXPECT_TRUE(__asan_address_is_poisoned(&array.elements[array.size])) << name;
    }
}

}  // namespace
#endif

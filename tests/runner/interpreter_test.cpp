// interpreter_test.cpp — scripts run in process on the host machine: what lines refuse, and what variables hold after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/machine_binding.h"
#include "runner/script_interpreter.h"
#include "runner/script_variables.h"

namespace {

struct Lines {
    std::vector<std::string> lines;
    size_t next = 0;
};

LineStatus ReadFromVector(void* context, uint8_t* buffer, int16_t& length) {
    Lines& lines = *static_cast<Lines*>(context);
    if (lines.next >= lines.lines.size()) return LineStatus::kEnd;
    const std::string& line = lines.lines[lines.next++];
    if (line.size() > static_cast<size_t>(kScriptLineCapacity)) return LineStatus::kLineTooLong;
    length = static_cast<int16_t>(line.size());
    for (size_t i = 0; i < line.size(); ++i) buffer[i] = static_cast<uint8_t>(line[i]);
    return LineStatus::kLine;
}

void CollectError(void* context, const uint8_t* text, int16_t length) {
    static_cast<std::vector<std::string>*>(context)->emplace_back(reinterpret_cast<const char*>(text),
                                                                    static_cast<size_t>(length));
}

struct Outcome {
    uint8_t status;
    std::vector<std::string> errors;
};

Outcome RunLines(std::vector<std::string> script) {
    static TandyMachine machine;  // this test program's one machine, carried from run to run
    BindMachine(machine);
    Lines lines{std::move(script)};
    Outcome run{};
    const LineSource source{ReadFromVector, &lines};
    const ErrorOutput errors{CollectError, &run.errors};
    run.status = RunScript(source, errors);
    return run;
}

const Variable& Named(const char* name) {
    const Variable* variable =
        FindVariable(reinterpret_cast<const uint8_t*>(name), static_cast<int16_t>(std::char_traits<char>::length(name)));
    EXPECT_NE(variable, nullptr) << name;
    static Variable none{};
    return variable != nullptr ? *variable : none;
}

std::string Text(const Variable& variable) {
    return std::string(reinterpret_cast<const char*>(variable.text.chars), static_cast<size_t>(variable.text.length));
}

struct RefusalCase {
    std::vector<std::string> script;
    std::string error;
};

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
        ASSERT_EQ(run.errors.size(), 1u) << c.error;
        EXPECT_EQ(run.errors[0], c.error);
    }
}

TEST(ScriptInterpreter, VariablesPassByReferenceAndLiteralsThroughTemporaries) {
    const Outcome run = RunLines({
        "let m 8", "SetVideoMode m -1",
        "let x 80", "let y 100", "let cmd \"S10T5\"", "TurtleDraw x y cmd 14",
        "let rest \"T3s1\"", "TurtleDraw x y rest 14",
        "let px 85", "let py 90", "ReadPixel px py colour",
        "ReadPixel 85 90 40",  // the literal's temporary takes the colour; nothing else changes
        "let bad 11", "SetVideoMode bad 0",
        "let copy cmd", "let n -7", "let k n",
        "RoundUp 2.25 r1", "RoundUp -1 r2", "RoundUp unset r3", "let v 7", "RoundUp v r4",
        "GetVideoMode now",
    });
    ASSERT_EQ(run.status, kScriptFinished) << (run.errors.empty() ? "" : run.errors[0]);
    EXPECT_EQ(Named("x").integer, 88);
    EXPECT_EQ(Named("y").integer, 90);
    EXPECT_EQ(Text(Named("cmd")), "");
    EXPECT_EQ(Text(Named("rest")), "s1");  // the lower-case letter stops the run and stays
    EXPECT_EQ(Named("colour").integer, 14);
    EXPECT_EQ(Named("bad").integer, -1);  // SetVideoMode refuses mode 11 by writing -1 back
    EXPECT_EQ(Named("copy").kind, VariableKind::kText);
    EXPECT_EQ(Named("k").integer, -7);
    EXPECT_EQ(Named("r1").integer, 3);
    EXPECT_EQ(Named("r2").integer, -1);
    EXPECT_EQ(Named("r3").integer, 0);
    EXPECT_EQ(Named("r4").integer, 7);
    EXPECT_EQ(Named("now").integer, 8);
}

TEST(ScriptInterpreter, BlocksRoundTripThroughArrays) {
    const Outcome run = RunLines({
        "let m 8", "SetVideoMode m -1",
        "PlotPixel 0 0 1", "PlotPixel 1 0 2", "PlotPixel 2 1 3",
        "dim blk 9", "GetBlock 0 0 1 3 blk",
        "ClearScreen 0", "PutBlock 0 0 blk 0",
        "ReadPixel 0 0 a", "ReadPixel 1 0 b", "ReadPixel 2 1 c",
        "PutBlock 0 0 blk 3", "ReadPixel 0 0 d",
    });
    ASSERT_EQ(run.status, kScriptFinished) << (run.errors.empty() ? "" : run.errors[0]);
    const BlockArray block = ArrayOf(Named("blk"));
    ASSERT_EQ(block.size, 9);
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
        EXPECT_EQ(__asan_region_is_poisoned(array.elements, static_cast<size_t>(array.size) * 2), nullptr) << name;
        EXPECT_TRUE(__asan_address_is_poisoned(&array.elements[array.size])) << name;
    }
}

}  // namespace
#endif

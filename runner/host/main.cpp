// main.cpp — picvue-script on Linux: reads the script file or standard input, starts the host machine, runs it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/host_machine.h"
#include "platform/host/presenters/present.h"
#include "platform/host/reserve_standard_handles.h"
#include "platform/host/shown_text.h"
#include "platform/host/standard_output_written.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "runner/host/file_line_source.h"
#include "runner/script_interpreter.h"
#include "runner/script_warnings.h"

namespace {

constexpr const char* kProgram = "picvue-script";

ScriptStream script;
const char* scriptName = "standard input";

void PrintHelp() {
    std::printf(
        "picvue-script carries out a script of graphics toolkit calls on an emulated Tandy 1000,\n"
        "one line at a time.\n"
        "Usage: picvue-script FILE   runs the script in FILE\n"
        "       picvue-script [-]    runs the script on standard input\n"
        "\n"
        "Lines (words separated by blanks; # outside a string starts a comment; blank lines are skipped;\n"
        "operation names and keywords in any case):\n"
        "  OperationName ARG ...   calls a toolkit operation by its own name with its own argument order:\n"
        "      GetVideoMode m  SetVideoMode m clear  RestoreVideoMode m  SetPaletteRegister reg colour\n"
        "      SetBorderColor c  SetBackgroundColor c  ClearWindow c  ClearScreen c  PlotPixel x y c\n"
        "      ReadPixel x y c  DrawLine x1 y1 x2 y2 c  DrawBox x1 y1 x2 y2 c fill\n"
        "      PrintAt row column colour text flag  DrawEllipse cx cy r xs ys c  FillEllipse cx cy r xs ys c\n"
        "      TurtleStep x y direction distance c  TurtleDraw x y commands c\n"
        "      GetBlock y1 x1 y2 x2 block  PutBlock y x block rule  IsTandy result\n"
        "      RoundUp VALUE RESULT    RESULT := RoundUp(VALUE); VALUE a real (2.25), an integer or an\n"
        "                              integer expression\n"
        "  let NAME VALUE          VALUE (the rest of the line) an expression, a \"string\" or a string variable\n"
        "  dim NAME SIZE           an integer array of SIZE zeros (subscripts 0 to SIZE-1) for blocks\n"
        "  print NAME ...          one line: n=5 s=\"S10\" blk=[0,2,4] (a name never set prints as 0)\n"
        "  for NAME FROM TO [STEP] ... end    the lines between, NAME counting FROM to TO (STEP 0: for ever)\n"
        "  if CONDITION ... [else ...] end    CONDITION (the rest of the line) not 0: the first lines\n"
        "  sub NAME ... end        a block of lines, run by: call NAME (defined above the call)\n"
        "  WaitKey                 waits for a key; its code goes into key (Up 328 Left 331 Right 333 Down 336)\n"
        "  Delay MS                waits MS milliseconds\n"
        "  Random N NAME           NAME := 0 to N-1, the same numbers on every run\n"
        "Expressions (16-bit, wrapping): + - * / MOD, = <> < > <= >= (true -1), AND OR NOT, parentheses;\n"
        "as an argument one word, blanks only inside parentheses: PlotPixel x+1 (y * 2) c.\n"
        "Arguments: an integer (-32768 to 32767, or &H and 1 to 4 hex digits: &HFFFF is -1) or an\n"
        "expression goes through a temporary; a variable name goes by reference, so what the operation\n"
        "writes back stays; a name not yet set is the integer 0. Text arguments are string variables\n"
        "(TurtleDraw consumes them in place) or \"strings\" of up to 255 characters with the escapes \\\"\n"
        "\\\\ and \\xHH. Blocks are arrays, which must hold every element the call reads or writes\n"
        "(3 + rows x byte columns).\n"
        "Limits: lines of 255 characters, names of 31 (letters, digits, _), 64 variables, 16 blocks,\n"
        "65536 array elements in all, nesting 32 deep.\n"
        "Exit status: 0 when every line ran; 1 when an operation failed (standard error: \"line 7: error\n"
        "5: Illegal function call\"); 2 when a line could not be parsed or carried out (\"line 3: unknown\n"
        "operation \\\"DrawCircle\\\"\"), the script file cannot be read, or standard output cannot be\n"
        "written; 3 when Esc or Ctrl-C stopped it.\n"
        "The bell and print lines go to standard output. The final screen is shown as PICVUE_DISPLAY says;\n"
        "in the window or on the terminal a graphics screen stays until a key (unless standard input\n"
        "is not a terminal).\n"
        "\n");
    PrintHostSettingsHelp();
}

int Refuse(const char* message, const char* detail) {
    std::fprintf(stderr, "%s: %s%s\n", kProgram, message, ShownText(detail).c_str());
    return 2;
}

int CannotRead(int error) {
    std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, ShownText(scriptName).c_str(), std::strerror(error));
    return 2;
}

}  // namespace

// After the last line, a graphics screen in the window or on the terminal stays until a key, as
// the viewer's does; png:, none and input that is not a keyboard end at once.
void HoldScreen() {
    const std::string presenter = ActivePresenter().name;
    if (presenter != "window" && presenter != "terminal") return;
    if (isatty(STDIN_FILENO) == 0 || !PresentedFrame().graphics) return;
    while (!KeyboardTakeKey()) {
    }
}

void ProgramMain() {
    const LineSource source = FileLineSource(script);
    const ErrorOutput errors = StandardErrorOutput();
    WarnAboutSilentCalls(errors);
    int status = RunScript(source, errors);
    // A script that cannot be read on to its end did not run, whatever its lines did.
    if (script.readError != 0) status = CannotRead(script.readError);
    // Esc asked to leave now: the screen is not held for another key.
    if (status != kScriptStopped) HoldScreen();
    if (!StandardOutputWritten(kProgram)) status = 2;
    EndProgram(static_cast<uint8_t>(status));
}

int main(int argc, char** argv) {
    ReserveStandardHandles(kProgram);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintHelp();
        return StandardOutputWritten(kProgram) ? 0 : 2;
    }
    if (argc > 2) return Refuse("takes one script file (or - for standard input); see --help", "");
    script.stream = stdin;
    if (argc == 2 && std::strcmp(argv[1], "-") != 0) {
        if (argv[1][0] == '-') return Refuse("unknown option ", argv[1]);
        scriptName = argv[1];
        script.stream = std::fopen(argv[1], "rb");
        if (script.stream == nullptr) return CannotRead(errno);
    }
    struct stat info;
    if (fstat(fileno(script.stream), &info) == 0 && S_ISDIR(info.st_mode)) return CannotRead(EISDIR);
    if (const int status = StartHostMachine(argc, argv); status != 0) return status;
    ProgramMain();
    EndProgram(0);
}

// main.cpp — picvue-script on Linux: reads the script file or standard input, starts the host machine, runs it.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/host_machine.h"
#include "platform/host/reserve_standard_handles.h"
#include "platform/program.h"
#include "runner/host/file_line_source.h"
#include "runner/script_interpreter.h"

namespace {

std::FILE* scriptStream = nullptr;

void PrintHelp() {
    std::printf(
        "picvue-script carries out a script of graphics toolkit calls on an emulated Tandy 1000,\n"
        "one line at a time.\n"
        "Usage: picvue-script FILE   runs the script in FILE\n"
        "       picvue-script [-]    runs the script on standard input\n"
        "\n"
        "Lines (words separated by blanks; # outside a string starts a comment; blank lines are skipped):\n"
        "  OperationName ARG ...   calls a toolkit operation by its own name with its own argument order:\n"
        "      GetVideoMode m  SetVideoMode m clear  RestoreVideoMode m  SetPaletteRegister reg colour\n"
        "      SetBorderColor c  SetBackgroundColor c  ClearWindow c  ClearScreen c  PlotPixel x y c\n"
        "      ReadPixel x y c  DrawLine x1 y1 x2 y2 c  DrawBox x1 y1 x2 y2 c fill\n"
        "      PrintAt row column colour text flag  DrawEllipse cx cy r xs ys c  FillEllipse cx cy r xs ys c\n"
        "      TurtleStep x y direction distance c  TurtleDraw x y commands c\n"
        "      GetBlock y1 x1 y2 x2 block  PutBlock y x block rule  IsTandy result\n"
        "      RoundUp VALUE RESULT    RESULT := RoundUp(VALUE); VALUE a real (2.25), an integer or an\n"
        "                              integer variable\n"
        "  let NAME VALUE          VALUE an integer, a \"string\" or another variable's name\n"
        "  dim NAME SIZE           an integer array of SIZE zeros (subscripts 0 to SIZE-1) for blocks\n"
        "  print NAME ...          one line: n=5 s=\"S10\" blk=[0,2,4] (a name never set prints as 0)\n"
        "Arguments: an integer (-32768 to 32767, or &H and 1 to 4 hex digits: &HFFFF is -1) goes through\n"
        "a temporary; a variable name goes by reference, so what the operation writes back stays; a name\n"
        "not yet set is the integer 0. Text arguments are string variables (TurtleDraw consumes them in\n"
        "place) or \"strings\" of up to 255 characters with the escapes \\\" \\\\ and \\xHH. Blocks are\n"
        "arrays, which must hold every element the call reads or writes (3 + rows x byte columns).\n"
        "Limits: lines of 255 characters, names of 31 (letters, digits, _), 64 variables, 65536 array\n"
        "elements in all.\n"
        "Exit status: 0 when every line ran; 1 when an operation failed (standard error: \"line 7: error\n"
        "5: Illegal function call\"); 2 when a line could not be parsed or carried out (\"line 3: unknown\n"
        "operation \\\"DrawCircle\\\"\"), or the script file cannot be read.\n"
        "The bell and print lines go to standard output. The final screen is shown as PICVUE_DISPLAY says.\n"
        "\n");
    PrintHostSettingsHelp();
}

int Refuse(const char* message, const char* detail) {
    std::fprintf(stderr, "picvue-script: %s%s\n", message, detail);
    return 2;
}

}  // namespace

void ProgramMain() {
    const LineSource source = FileLineSource(scriptStream);
    const ErrorOutput errors = StandardErrorOutput();
    EndProgram(RunScript(source, errors));
}

int main(int argc, char** argv) {
    ReserveStandardHandles("picvue-script");
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintHelp();
        return 0;
    }
    if (argc > 2) return Refuse("takes one script file (or - for standard input); see --help", "");
    scriptStream = stdin;
    if (argc == 2 && std::strcmp(argv[1], "-") != 0) {
        if (argv[1][0] == '-') return Refuse("unknown option ", argv[1]);
        scriptStream = std::fopen(argv[1], "rb");
        if (scriptStream == nullptr) {
            std::fprintf(stderr, "picvue-script: cannot read %s: %s\n", argv[1], std::strerror(errno));
            return 2;
        }
    }
    if (const int status = StartHostMachine(argc, argv); status != 0) return status;
    ProgramMain();
    EndProgram(0);
}

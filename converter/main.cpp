// main.cpp — mgeconv: MGE pictures to PNG, read with the viewer's own code.
//
// How it is put together. The converter links the portable core (picvue_picture, picvue_graphics,
// picvue_viewer, picvue_runtime) and the host's machine seams (picvue_machine: the video BIOS,
// display memory and ROM on the emulated Tandy it binds, with no presenter watching), and takes
// the picture being shown from showing/:
//
//  - DOS file services (showing/served_dos_files.cpp over served_file.h, the one-file drive): the
//    core opens its picture by the one served name, which reaches the picture being converted; the
//    converter has already opened it under its host name (picture_source.cpp) and checked it
//    (missing, a directory, empty...). Reads go through a 64 KB window, so a huge file is read
//    only as far as the picture reaches.
//  - The error trap (showing/core_run.cpp, the one trapped runner) and the program end
//    (program_end.cpp): a failure the core reports jumps back to the conversion of that picture,
//    which reports it and lets the batch go on.
//  - The console (console_sink.cpp) takes whatever the core would write and drops it.
//
// The header comes from ReadPictureHeader (showing/picture_facts_steps.cpp). The viewer look
// (showing/viewer_look.cpp over tandy_look_steps.cpp) runs the viewer's display steps — mode 8, LoadPicturePalette, DecodePicture, DrawTitleBar — on
// the emulated adapter's video BIOS and reads back its display memory and palette registers. The
// native look (native_look.cpp) runs the viewer's decode loop with FetchRun and AdvancePosition,
// keeping each run's value byte as a data byte of the 160-byte rows rather than plotting it (the
// emulated adapter keeps only a pixel's low four bits); each data byte is two pixels, the high
// nibble on the left; it reads the pairs straight from the picture in memory (the viewer look and
// the header keep the core's byte-at-a-time reads). Its colours come from the palette bytes on the
// monitor the palette type names (monitor_colours.cpp, the one colour model).
//
// The command line's folders become their MGE files (input_listing.cpp), plainly foreign files are
// skipped (picture/foreign_format.cpp). The core keeps globals and the emulated adapter is one per
// process, so a batch is shared out among worker processes (batch.cpp, its lines and summary in
// batch_reports.cpp); each PNG is encoded in memory (png_encoding.cpp) and written by the host's one
// output file writer, an unnamed file linked into place (platform/host/output_file.cpp). --sheet lays all the pictures into one PNG
// (contact_sheet.cpp).
#include <malloc.h>
#include <cstdio>
#include <string>

#include "converter/batch.h"
#include "converter/options.h"
#include "platform/host/host_failure.h"
#include "platform/host/machine_binding.h"
#include "platform/host/reserve_standard_handles.h"
#include "platform/host/standard_output_written.h"

#ifndef PICVUE_VERSION
#define PICVUE_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    ReserveStandardHandles("mgeconv");
    SetHostProgramName("mgeconv");  // its temporaries are named for it
    // Each picture allocates and frees the same few blocks (the PNG encoder's state the largest):
    // keep them in the heap and keep the heap, instead of mapping, unmapping and shrinking it for
    // every picture (measured: 4 heap shrinks and 8 page faults a picture otherwise).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    ConverterOptions options;
    std::string error;
    switch (ParseCommandLine(argc, argv, options, error)) {
        case ParseOutcome::kHelp: {
            // The help goes out in one write at its flush, so that a failure is told with its own reason.
            static char helpBuffer[1 << 16];
            std::setvbuf(stdout, helpBuffer, _IOFBF, sizeof helpBuffer);
            std::fputs(HelpText(), stdout);
            return StandardOutputWritten("mgeconv") ? 0 : 1;
        }
        case ParseOutcome::kVersion:
            std::printf("mgeconv (picvue) %s\n", PICVUE_VERSION);
            return StandardOutputWritten("mgeconv") ? 0 : 1;
        case ParseOutcome::kUsageError:
            std::fprintf(stderr, "mgeconv: %s\nTry 'mgeconv --help' for more information.\n", error.c_str());
            return 2;
        case ParseOutcome::kRun: break;
    }
    TandyMachine machine;  // this process's own; each worker process has its copy
    BindMachine(machine);
    return RunBatch(options);
}

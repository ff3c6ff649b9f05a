// from_image_options.cpp — mgewrite --from's command line.
#include "tools/mgewrite/from_image_options.h"

#include <cstdlib>

#include "platform/host/shown_text.h"
#include "tools/mgewrite/missing_value.h"

namespace {

// Turns the arguments after the program's name into a FromImageOptions, read strictly as pairs of
// an option and its value. ReadFromImageOptions walks the pairs and hands the options with a fixed
// set of words to Choose, which stores the meaning of the matching word or puts the whole list of
// words into the error. An option given twice keeps its last value. The tests for a missing input
// or output come after the loop, so the order on the line does not matter.
template <typename T>
bool Choose(const std::string& name, const std::string& value, std::initializer_list<std::pair<const char*, T>> choices,
            T& into, std::string& error) {
    // Gathers the words passed over, so that when none matches it holds the full list, such as
    // rgb|composite for --monitor.
    std::string known;
    for (const auto& [word, meaning] : choices) {
        if (value == word) {
            into = meaning;
            return true;
        }
        known += std::string(known.empty() ? "" : "|") + word;
    }
    error = name + " is " + known + ", not '" + ShownText(value) + "'";
    return false;
}

}  // namespace

bool ReadFromImageOptions(int argc, char** argv, FromImageOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option accepted here takes a value, so an argument left without one is an error
        // whatever its name.
        if (i + 1 >= argc) {
            error = MissingValueMessage(arg);
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--from") {
            options.image = value;
        } else if (arg == "-o" || arg == "--output") {
            options.output = value;
        } else if (arg == "--fit") {
            if (!Choose(arg, value, {{"contain", Fit::kContain}, {"cover", Fit::kCover}, {"stretch", Fit::kStretch}},
                        options.fit, error))
                return false;
        } else if (arg == "--monitor") {
            if (!Choose(arg, value, {{"rgb", false}, {"composite", true}}, options.composite, error)) return false;
        } else if (arg == "--dither") {
            if (!Choose(arg, value,
                        {{"none", Dither::kNone}, {"ordered", Dither::kOrdered}, {"diffusion", Dither::kDiffusion}},
                        options.dither, error))
                return false;
        } else if (arg == "--for") {
            if (!Choose(arg, value, {{"coco", false}, {"tandy", true}}, options.forTandy, error)) return false;
        } else if (arg == "--colours" || arg == "--colors") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so 16a leaves end on the a and is
            // refused. A number too large for long is clamped and then fails the range test.
            if (value.empty() || *end != '\0' || n < 1 || n > 16) {
                error = arg + " with --from wants a number of colours 1 to 16, not '" + ShownText(value) + "'";
                return false;
            }
            options.colours = static_cast<int>(n);
        } else if (arg == "--title") {
            if (value.size() > 32) {
                error = "--title holds at most 32 bytes, not " + std::to_string(value.size());
                return false;
            }
            // An empty title still counts as given: RunFromImage derives one from the file name
            // only when this is unset.
            options.title = value;
        } else {
            error = "'" + ShownText(arg) + "' does not go with --from (see --help)";
            return false;
        }
    }
    if (options.image.empty()) {
        error = "--from needs a picture file";
        return false;
    }
    if (options.output.empty()) {
        error = "no output file: give -o FILE (see --help)";
        return false;
    }
    return true;
}

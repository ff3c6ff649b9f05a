// install_test_support.cpp — running the installed programs with the trees hidden, and reading help texts.
#include "tests/install/install_test_support.h"

#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string InstalledPrefix() { return PICVUE_INSTALLED_PREFIX; }

std::string InstalledBinary(const std::string& program) { return InstalledPrefix() + "/bin/" + program; }

ProgramResult RunWithTreesHidden(const std::string& program, const ProgramRun& run) {
    // The build tree first: when it lies inside the source tree, it is out of sight once that is covered.
    static const char kHide[] =
        "mount -t tmpfs hidden \"$HIDE_BUILD\" && mount -t tmpfs hidden \"$HIDE_SOURCE\" && exec \"$@\"";
    ProgramRun hidden = run;
    hidden.arguments = {"--mount", "--propagation", "private"};
    if (geteuid() != 0) hidden.arguments.insert(hidden.arguments.begin(), {"--user", "--map-root-user"});
    for (const char* word : {"/bin/sh", "-c", kHide, "sh"}) hidden.arguments.emplace_back(word);
    hidden.arguments.push_back(program);
    hidden.arguments.insert(hidden.arguments.end(), run.arguments.begin(), run.arguments.end());
    hidden.environment.emplace_back("HIDE_BUILD", PICVUE_BUILD_DIR);
    hidden.environment.emplace_back("HIDE_SOURCE", PICVUE_SOURCE_DIR);
    return RunProgram("/usr/bin/unshare", hidden);
}

ProgramResult RunShell(const std::string& script, const std::vector<std::string>& arguments,
                       const std::string& directory) {
    ProgramRun run;
    run.arguments = {"-c", script, "sh"};
    run.arguments.insert(run.arguments.end(), arguments.begin(), arguments.end());
    run.directory = directory;
    return RunProgram("/bin/sh", run, 600);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text, bool executable) {
    std::ofstream(path, std::ios::binary) << text;
    if (executable) chmod(path.c_str(), 0755);
}

namespace {

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void AddOnce(std::vector<std::string>& words, std::string word) {
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
}

}  // namespace

std::vector<std::string> HelpOptions(const std::string& help) {
    std::vector<std::string> options;
    for (size_t i = 0; i < help.size(); ++i) {
        if (help[i] != '-' || (i > 0 && IsWordByte(help[i - 1]))) continue;
        size_t start = i;
        size_t name = help[i + 1] == '-' ? i + 2 : i + 1;
        if (name >= help.size() || !IsLetter(help[name])) continue;
        size_t end = name;
        while (end < help.size() && IsWordByte(help[end]) && help[end] != '_') ++end;
        while (end > name && help[end - 1] == '-') --end;  // "--title-" at a line break is not one
        AddOnce(options, help.substr(start, end - start));
        i = end;
    }
    return options;
}

std::vector<std::string> HelpSettings(const std::string& help) {
    std::vector<std::string> settings;
    for (size_t at = help.find("PICVUE_"); at != std::string::npos; at = help.find("PICVUE_", at + 1)) {
        if (at > 0 && IsWordByte(help[at - 1])) continue;
        size_t end = at;
        while (end < help.size() && ((help[end] >= 'A' && help[end] <= 'Z') || help[end] == '_')) ++end;
        AddOnce(settings, help.substr(at, end - at));
    }
    return settings;
}

std::string HelpOf(const std::string& program) {
    ProgramRun run;
    run.arguments = {"--help"};
    return RunProgram(BuiltBinary(program), run).out;
}

const std::vector<std::string>& Programs() {
    static const std::vector<std::string> programs = {"picvue", "mgeconv", "picvue-script", "mgewrite"};
    return programs;
}

std::string BuiltBinary(const std::string& program) { return std::string(PICVUE_BUILD_DIR) + "/" + program; }

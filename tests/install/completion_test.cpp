// completion_test.cpp — the installed shell completions: bash through bash-completion's own loader
// and the completion function, zsh typed into an interactive shell in tmux.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/install/install_test_support.h"

namespace {

// A folder with pictures in both cases, other files and a subfolder.
class Completion : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        RunShell("cd \"$1\" && mkdir sub && : > CARD.MGE && : > sunset.mge && : > notes.txt && : > draw.pvs",
                 {scratch_});
    }

    // What bash offers for the command line `words` (the last one being completed), sorted: with
    // bash-completion loaded, the installed file for the command is sourced and the function it
    // names for the command called as bash calls it.
    std::vector<std::string> Bash(const std::vector<std::string>& words) {
        static const char kScript[] =
            "export PATH=\"$1/bin:$PATH\"\n"
            ". /usr/share/bash-completion/bash_completion\n"
            ". \"$1/share/bash-completion/completions/$2\" && shift\n"
            "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
            "$(complete -p \"$1\" | sed -E 's/.*-F ([^ ]+).*/\\1/') \"$1\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
        ProgramRun run;
        run.arguments = {"-c", kScript, "bash", InstalledPrefix()};
        run.arguments.insert(run.arguments.end(), words.begin(), words.end());
        run.directory = scratch_;
        const ProgramResult result = RunProgram("/bin/bash", run);
        EXPECT_EQ(result.exitCode, 0) << Describe(result);
        std::vector<std::string> offered;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) offered.push_back(line);
        }
        return offered;
    }
};

using Words = std::vector<std::string>;

TEST_F(Completion, BashOffersEveryLongOptionTheHelpLists) {
    for (const std::string& program : Programs()) {
        const Words offered = Bash({program, "--"});
        EXPECT_NE(std::find(offered.begin(), offered.end(), "--help"), offered.end()) << program;
        for (const std::string& option : HelpOptions(HelpOf(program))) {
            if (option.rfind("--", 0) != 0) continue;
            EXPECT_NE(std::find(offered.begin(), offered.end(), option), offered.end())
                << program << " --help lists " << option << ", bash does not offer it";
        }
    }
}

TEST_F(Completion, BashCompletesValuesFilesAndFolders) {
    struct Case {
        Words line;
        Words offered;
    };
    const Case cases[] = {
        {{"mgeconv", "--lo"}, {"--look"}},
        {{"mgeconv", "--look", ""}, {"native", "tandy"}},
        {{"mgeconv", "--look", "t"}, {"tandy"}},
        {{"mgeconv", "-o", ""}, {"sub"}},
        {{"mgeconv", "--scale", ""}, {}},
        {{"mgeconv", "--monitor", ""}, {"composite", "rgb"}},
        {{"mgeconv", "--sheet", "n"}, {"notes.txt"}},
        {{"mgeconv", ""}, {"CARD.MGE", "sub", "sunset.mge"}},
        {{"picvue", ""}, {"CARD.MGE", "sub", "sunset.mge"}},
        {{"picvue", "s"}, {"sub", "sunset.mge"}},
        {{"picvue-script", ""}, {"draw.pvs", "sub"}},
        {{"mgewrite", "--pattern", ""}, {"sunset", "testcard"}},
        {{"mgewrite", "--fit", ""}, {"contain", "cover", "stretch"}},
        {{"mgewrite", "--dither", ""}, {"diffusion", "none", "ordered"}},
        {{"mgewrite", "--for", ""}, {"coco", "tandy"}},
        {{"mgewrite", "--from", "n"}, {"notes.txt"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.line) line += w + " ";
        EXPECT_EQ(Bash(c.line), c.offered) << line;
    }
}

// zsh, started as a person's interactive shell with the installed functions on its fpath; each
// line is typed, Tab pressed, and the pane read until the offered words show.
TEST_F(Completion, ZshCompletesOptionsAndTheSettingsValues) {
    const std::string session = "picvue-zsh-" + std::to_string(getpid());
    WriteText(scratch_ + "/.zshrc", "fpath=(" + InstalledPrefix() +
                                        "/share/zsh/vendor-completions $fpath)\n"
                                        "path=(" +
                                        InstalledPrefix() +
                                        "/bin $path)\n"
                                        "autoload -Uz compinit && compinit -u -D\nPS1='%% '\n");
    const ProgramResult started =
        RunShell("tmux new-session -d -s \"$1\" -x 160 -y 30 -c \"$2\" \"ZDOTDIR='$2' zsh -i\"", {session, scratch_});
    ASSERT_EQ(started.exitCode, 0) << Describe(started);
    struct Case {
        std::string typed;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"PICVUE_DISPLAY=", {"auto", "window", "terminal", "png:", "dump:", "none"}},
        {"PICVUE_TERMINAL=", {"kitty", "sixel", "truecolor", "ansi256", "ansi16"}},
        {"PICVUE_PNG_SHAPE=", {"pixels", "square"}},
        {"mgeconv --look ", {"native", "tandy"}},
        {"mgeconv --", {"--aspect", "--thumbnail", "--output"}},
        {"picvue ", {"CARD.MGE", "sunset.mge", "sub/"}},
    };
    for (const Case& c : cases) {
        std::string pattern;
        for (const std::string& word : c.shown) pattern += " -e '" + word + "'";
        // Wait for the prompt, type, press Tab, read the pane until every word is on it, then clear
        // the line and the screen for the next. Each wait gives up after 30 s (a guard against a hang).
        const ProgramResult shown = RunShell(
            "session=$1 count=$3\n"
            "wait_for() { n=0; until eval \"$1\"; do sleep 0.1; n=$((n + 1)); [ $n -lt 300 ] || return 1; done; }\n"
            "pane() { tmux capture-pane -p -t \"$session\"; }\n"
            "wait_for 'pane | grep -q \"^%\"' || { pane; exit 2; }\n"
            "tmux send-keys -t \"$session\" \"$2\" Tab\n"
            "wait_for '[ $(pane | grep -o -F" +
                pattern +
                " | sort -u | wc -l) -eq $count ]' || { pane; exit 1; }\n"
                "tmux send-keys -t \"$session\" C-u C-l\n"
                "wait_for '[ $(pane | grep -c .) -eq 1 ]' || { pane; exit 3; }\n",
            {session, c.typed, std::to_string(c.shown.size())});
        EXPECT_EQ(shown.exitCode, 0) << "zsh after typing '" << c.typed << "' and Tab shows:\n" << shown.out;
    }
    RunShell("tmux kill-session -t \"$1\"", {session});
}

}  // namespace

// tmux_pane.h — a terminal for end-to-end tests: a detached tmux pane running a shell, typed into and read back.
#pragma once

#include <string>
#include <vector>

class TmuxPane {
public:
    // The tmux program, or empty when it is not installed (the caller skips then).
    static std::string Program();

    // Starts a pane of columns x rows running /bin/sh with the prompt "$ ", and waits for the
    // prompt; false when it did not come.
    bool Start(int columns, int rows);
    ~TmuxPane();

    // Runs tmux with `arguments` on this pane's server; its standard output.
    std::string Tmux(const std::vector<std::string>& arguments);
    // Types `keys` (tmux send-keys names: "Enter", "Right", "C-c", or plain text).
    void Send(const std::vector<std::string>& keys);
    // A display-message format of the pane ("#{alternate_on}"), its first line.
    std::string Show(const std::string& format);
    // The pane's text; with `colours` its SGR sequences too; with `history` what scrolled off too.
    std::string Capture(bool colours = false, bool history = false);
    void Resize(int columns, int rows);

    // Polls until `done` holds, at most ten seconds.
    template <typename Check>
    bool WaitFor(Check done);
    // Polls the pane's text until a line starts with `line`; `pane` keeps the last text seen.
    bool WaitForLine(const std::string& line, std::string& pane, bool history = false);

private:
    void Pause();
    bool started_ = false;
    std::string socket_;
};

template <typename Check>
bool TmuxPane::WaitFor(Check done) {
    for (int tries = 0; tries < 200; ++tries) {
        if (done()) return true;
        Pause();
    }
    return done();
}

// scratch_folder.h — a fresh folder per test, with files made in it, removed afterwards.
#pragma once

#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string In(const std::string& name) const { return path_ + "/" + name; }
    // Writes `bytes` as `name` (folders on the way are made).
    void Write(const std::string& name, const std::string& bytes = "x") const;
    void MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

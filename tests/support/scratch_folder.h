// scratch_folder.h — a fresh empty folder for a test, with files made in it, removed with everything in it afterwards.
#pragma once

#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted (hidden ones included, "." and ".." not).
    std::vector<std::string> Names() const;
    // Writes `bytes` as `name`, making the folders on the way.
    void Write(const std::string& name, const std::string& bytes = "x") const;
    void MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

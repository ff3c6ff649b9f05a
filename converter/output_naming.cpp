// output_naming.cpp — the PNG's name from the picture's name.
#include "converter/output_naming.h"

#include "containers/contained_path.h"

std::string PngPathFor(const std::string& picture, const std::string& outputDirectory, const std::string& subfolder,
                       const char* lookSuffix) {
    const size_t slash = picture.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = picture.substr(nameStart);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0) name.erase(dot);
    name += lookSuffix;
    name += ".png";
    if (outputDirectory.empty()) return picture.substr(0, nameStart) + name;
    if (outputDirectory.back() == '/') return outputDirectory + subfolder + name;
    return outputDirectory + "/" + subfolder + name;
}

std::string PngPathForContained(const ContainedPath& contained, const std::string& outputDirectory,
                                const std::string& subfolder, const char* lookSuffix) {
    std::string folders, name;
    contained.OutputParts(folders, name);
    if (!outputDirectory.empty()) return PngPathFor(name, outputDirectory, subfolder + folders, lookSuffix);
    const size_t slash = contained.host.rfind('/');
    const std::string beside = slash == std::string::npos ? "" : contained.host.substr(0, slash + 1);
    return PngPathFor(beside + folders + name, "", "", lookSuffix);
}

// patterns.cpp — picks a built-in picture by its name.
#include "tools/mgewrite/patterns.h"

bool DrawPattern(const std::string& name, IndexImage& image) {
    image = IndexImage{};
    if (name == "testcard") {
        DrawTestCard(image);
        return true;
    }
    if (name == "sunset") {
        DrawSunset(image);
        return true;
    }
    return false;
}

const char* PatternNames() { return "testcard, sunset"; }

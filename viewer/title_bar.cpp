// title_bar.cpp — the band with two rules and the centred title over the top eight pixel rows.
#include "viewer/title_bar.h"

#include "graphics/graphics.h"
#include "runtime/real_arithmetic.h"

namespace {

// Mode 8 has 20 text columns.
constexpr int16_t kModeEightColumns = 20;

bool AllBlanks(const ByteString& text) {
    for (int16_t i = 0; i < text.length; ++i) {
        if (text.chars[i] != ' ') return false;
    }
    return true;
}

}  // namespace

int16_t TitleColumn(int16_t titleLength) {
    const Extended half = static_cast<Extended>(kModeEightColumns - titleLength) / 2.0L;
    return RoundToInteger(half);
}

void DrawTitleBar(const ByteString& headerTitle) {
    int16_t boxLeft = 0, boxTop = 0, boxRight = 159, boxBottom = 7, boxColour = 0, boxFill = 1;
    DrawBox(boxLeft, boxTop, boxRight, boxBottom, boxColour, boxFill);

    int16_t upperLeft = 0, upperY1 = 3, upperRight = 159, upperY2 = 3, upperColour = 15;
    DrawLine(upperLeft, upperY1, upperRight, upperY2, upperColour);
    int16_t lowerLeft = 0, lowerY1 = 5, lowerRight = 159, lowerY2 = 5, lowerColour = 15;
    DrawLine(lowerLeft, lowerY1, lowerRight, lowerY2, lowerColour);

    // The blank test looks at the whole title, before it is cut.
    ByteString title = headerTitle;
    if (title.length == 0 || AllBlanks(title)) title = ByteString("Untitled");
    if (title.length > kTitleBarWidth) title.length = kTitleBarWidth;

    int16_t row = 0;
    int16_t column = TitleColumn(title.length);
    int16_t colour = 15;
    int16_t exclusiveOr = 0;
    PrintAt(row, column, colour, title, exclusiveOr);
}

// browse_model_test.cpp — what each key does to the browse: moves that stop at the ends, the look, one picture.
#include <gtest/gtest.h>

#include "browse/browse_model.h"

namespace {

TEST(BrowseKeys, TerminalSequencesNameTheirCommands) {
    struct Case {
        const char* bytes;
        BrowseCommand command;
    };
    for (const Case c : {Case{"\x1b[C", BrowseCommand::kNext},
                         {"\x1bOC", BrowseCommand::kNext},
                         {" ", BrowseCommand::kNext},
                         {"\x1b[6~", BrowseCommand::kNext},
                         {"\x1b[D", BrowseCommand::kPrevious},
                         {"\x7f", BrowseCommand::kPrevious},
                         {"\x1b[H", BrowseCommand::kFirst},
                         {"\x1b[1~", BrowseCommand::kFirst},
                         {"\x1b[F", BrowseCommand::kLast},
                         {"\x1b[4~", BrowseCommand::kLast},
                         {"G", BrowseCommand::kLast},
                         {"q", BrowseCommand::kQuit},
                         {"\x1b", BrowseCommand::kQuit},
                         {"\t", BrowseCommand::kLook},
                         {"s", BrowseCommand::kSave},
                         {"i", BrowseCommand::kWholeScale},
                         {"x", BrowseCommand::kNone},
                         {"f", BrowseCommand::kFullscreen},
                         {"\x1b[23~", BrowseCommand::kFullscreen},
                         {"?", BrowseCommand::kKeys},
                         {"\x1bOP", BrowseCommand::kKeys},
                         {"\x1b[11~", BrowseCommand::kKeys},
                         {"a", BrowseCommand::kSlideshow},
                         {"\x1b[15~", BrowseCommand::kSlideshow},
                         {"\x1b[17~", BrowseCommand::kNone},
                         {"\xC3\xA9", BrowseCommand::kNone}}) {
        EXPECT_EQ(CommandOfKey(c.bytes), c.command) << "key " << ::testing::PrintToString(std::string(c.bytes));
    }
}

TEST(BrowseMoves, StopAtTheEndsAndJump) {
    BrowseState state;
    state.count = 3;
    struct Step {
        BrowseCommand command;
        size_t index;
    };
    for (const Step step : {Step{BrowseCommand::kPrevious, 0},
                            {BrowseCommand::kNext, 1},
                            {BrowseCommand::kNext, 2},
                            {BrowseCommand::kNext, 2},
                            {BrowseCommand::kFirst, 0},
                            {BrowseCommand::kLast, 2},
                            {BrowseCommand::kPrevious, 1},
                            {BrowseCommand::kNone, 1},
                            {BrowseCommand::kSave, 1}}) {
        EXPECT_FALSE(ApplyBrowseCommand(step.command, state));
        EXPECT_EQ(state.index, step.index);
    }
    EXPECT_TRUE(ApplyBrowseCommand(BrowseCommand::kQuit, state));
}

// The slideshow's step goes on past the last picture to the first; with one it stays.
TEST(BrowseMoves, TheSlideshowGoesRound) {
    BrowseState state;
    state.count = 3;
    for (const size_t index : {1u, 2u, 0u, 1u}) {
        EXPECT_FALSE(ApplyBrowseCommand(BrowseCommand::kAdvance, state));
        EXPECT_EQ(state.index, index);
    }
    BrowseState one;
    EXPECT_FALSE(ApplyBrowseCommand(BrowseCommand::kAdvance, one));
    EXPECT_EQ(one.index, 0u);
}

TEST(BrowseMoves, TheLookKeyTurnsBetweenTheTwoAndKeepsThePicture) {
    BrowseState state;
    state.count = 2;
    state.index = 1;
    EXPECT_FALSE(ApplyBrowseCommand(BrowseCommand::kLook, state));
    EXPECT_EQ(state.look, PictureLook::kNative);
    EXPECT_FALSE(ApplyBrowseCommand(BrowseCommand::kLook, state));
    EXPECT_EQ(state.look, PictureLook::kTandy);
    EXPECT_EQ(state.index, 1u);
}

TEST(BrowseMoves, OnePictureEndsOnAnyKeyButTheViewsOwn) {
    for (const BrowseCommand command : {BrowseCommand::kNone, BrowseCommand::kNext, BrowseCommand::kPrevious,
                                        BrowseCommand::kFirst, BrowseCommand::kLast, BrowseCommand::kQuit}) {
        BrowseState state;
        EXPECT_TRUE(ApplyBrowseCommand(command, state));
    }
    for (const BrowseCommand command : {BrowseCommand::kLook, BrowseCommand::kSave, BrowseCommand::kWholeScale,
                                        BrowseCommand::kFullscreen, BrowseCommand::kKeys, BrowseCommand::kSlideshow}) {
        BrowseState state;
        EXPECT_FALSE(ApplyBrowseCommand(command, state));
    }
}

}  // namespace

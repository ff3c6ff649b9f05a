// saved_view_test.cpp — saving the view: beside the picture, numbered past files that exist, else into the current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "browse/browsed_picture.h"
#include "browse/saved_view.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SavedView, NamesComeFromThePictureAndTheLook) {
    EXPECT_EQ(SavedViewName("/p", "/x/kaos cmd.title.mge", "native", 1), "/p/kaos cmd.title-native.png");
    EXPECT_EQ(SavedViewName("/p", "dragon", "tandy", 3), "/p/dragon-tandy-3.png");
    EXPECT_EQ(SavedViewName("/", "/.hidden", "tandy", 1), "/.hidden-tandy.png");
}

TEST(SavedView, NeverOverwritesAFile) {
    ScratchFolder scratch;
    scratch.Write("dragon.mge");
    scratch.Write("dragon-tandy.png", "keep me");
    const std::vector<uint8_t> png = {1, 2, 3};
    std::string saved, error;
    ASSERT_TRUE(SaveViewPng(scratch / "dragon.mge", "tandy", png, saved, error)) << error;
    EXPECT_EQ(saved, scratch / "dragon-tandy-2.png");
    EXPECT_EQ(Contents(saved), "\x01\x02\x03");
    EXPECT_EQ(Contents(scratch / "dragon-tandy.png"), "keep me");
    ASSERT_TRUE(SaveViewPng(scratch / "dragon.mge", "tandy", png, saved, error)) << error;
    EXPECT_EQ(saved, scratch / "dragon-tandy-3.png");
}

TEST(SavedView, AFolderThatTakesNoFileSendsItToTheCurrentFolder) {
    // /sys takes no new file, not even from root.
    ScratchFolder scratch;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    std::string saved, error;
    const bool ok = SaveViewPng("/sys/dragon.mge", "native", {9}, saved, error);
    std::filesystem::current_path(before);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(saved, "./dragon-native.png");
    EXPECT_EQ(Contents(scratch / "dragon-native.png"), "\x09");
}

TEST(SavedView, APictureInsideAContainerIsSavedBesideTheContainerUnderItsOwnName) {
    ScratchFolder scratch;
    scratch.MakeFolder("sub");
    struct Case {
        std::string host;
        std::vector<std::string> steps;  // outermost first
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"disk.dsk", {"TITLE.MGE"}, "./TITLE-tandy.png"},
        {"sub/disk.dsk", {"SIDE2/CARD.MGE"}, "sub/CARD-tandy.png"},
        {scratch / "pics.zip", {"games/DISK1.DSK", "SUNSET.MGE"}, scratch / "SUNSET-tandy.png"},
        {scratch / "pics.zip", {"games/LOOSE.MGE"}, scratch / "LOOSE-tandy.png"},
    };
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    for (const Case& c : cases) {
        auto contained = std::make_shared<ContainedPath>();
        contained->host = c.host;
        for (const std::string& name : c.steps) {
            ContainedStep step;
            step.name = name;
            contained->steps.push_back(step);
        }
        const BrowsedPicture picture{c.host, contained, ""};
        std::string saved, error;
        EXPECT_TRUE(SaveViewPng(picture.SavedBeside(), "tandy", {7}, saved, error)) << c.host << ": " << error;
        EXPECT_EQ(saved, c.saved) << c.host;
        EXPECT_EQ(Contents(c.saved), "\x07") << c.host;
    }
    std::filesystem::current_path(before);
}

TEST(SavedView, NoFolderTakesItGivesTheReason) {
    std::string saved, error;
    EXPECT_FALSE(SaveViewPng("/nonexistent-folder/dragon.mge", "tandy", {1}, saved, error));
    EXPECT_EQ(error, "cannot save /nonexistent-folder/dragon-tandy.png: No such file or directory");
}

}  // namespace

// picture_list_test.cpp — Linux paths to pictures: files as given, folders opened into their MGE files in order.
#include <gtest/gtest.h>

#include "browse/picture_list.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(PictureList, FoldersGiveTheirMgeFilesSortedAndFilesComeAsGiven) {
    ScratchFolder scratch;
    scratch.Write("pics/zebra.mge");
    scratch.Write("pics/Apple Tree.MGE");
    scratch.Write("pics/b\xC3\xBCrger.Mge");
    scratch.Write("pics/notes.txt");
    scratch.Write("pics/inner.mge/deep.mge");  // a folder named like a picture is not one
    scratch.Write("pics/mge");
    scratch.Write("single.bin");
    std::vector<std::string> pictures;
    std::string missing;
    ASSERT_TRUE(ListPicturePaths({scratch / "single.bin", scratch / "pics" + "/"}, pictures, missing));
    EXPECT_EQ(pictures, (std::vector<std::string>{scratch / "single.bin", scratch / "pics/Apple Tree.MGE",
                                                  scratch / "pics/b\xC3\xBCrger.Mge", scratch / "pics/zebra.mge"}));
}

TEST(PictureList, ANameOfNothingIsReported) {
    ScratchFolder scratch;
    scratch.Write("a.mge");
    std::vector<std::string> pictures;
    std::string missing;
    EXPECT_FALSE(ListPicturePaths({scratch / "a.mge", scratch / "b.mge"}, pictures, missing));
    EXPECT_EQ(missing, scratch / "b.mge");
    EXPECT_FALSE(ListPicturePaths({""}, pictures, missing));
}

TEST(PictureList, AnEmptyFolderGivesNoPicture) {
    ScratchFolder scratch;
    scratch.MakeFolder("empty");
    std::vector<std::string> pictures;
    std::string missing;
    EXPECT_TRUE(ListPicturePaths({scratch / "empty"}, pictures, missing));
    EXPECT_TRUE(pictures.empty());
}

TEST(PictureList, FileNamesForShowing) {
    EXPECT_EQ(PictureFileName("/home/me/pics/dragon.mge"), "dragon.mge");
    EXPECT_EQ(PictureFileName("dragon.mge"), "dragon.mge");
    EXPECT_EQ(PictureFileName("pics/"), "pics");
}

}  // namespace

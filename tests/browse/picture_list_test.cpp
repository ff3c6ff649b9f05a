// picture_list_test.cpp — Linux paths to pictures: files as given, folders opened into their MGE files in order, a line for each path that gives none.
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
    scratch.Write("pics/.hidden.mge");
    scratch.Write("pics/inner.mge/deep.mge");  // a folder named like a picture is not one
    scratch.Write("pics/mge");
    scratch.Write("single.bin");
    const PictureListing listing = ListPicturePaths({scratch / "single.bin", scratch / "pics" + "/"}, false);
    EXPECT_EQ(listing.pictures,
              (std::vector<std::string>{scratch / "single.bin", scratch / "pics/Apple Tree.MGE",
                                        scratch / "pics/b\xC3\xBCrger.Mge", scratch / "pics/zebra.mge"}));
    // The picture in inner.mge/ is left out, and the line says so; nothing failed.
    EXPECT_EQ(listing.notes,
              std::vector<std::string>{scratch / "pics/: 1 picture in subfolders left out (-r browses them)"});
    EXPECT_FALSE(listing.failed);
}

TEST(PictureList, RecursiveTakesTheSubfoldersPicturesAfterTheFoldersOwn) {
    ScratchFolder scratch;
    scratch.Write("top/b.mge");
    scratch.Write("top/sub/a.mge");
    scratch.Write("top/sub/deeper/c.MGE");
    scratch.Write("top/another/d.mge");
    const PictureListing listing = ListPicturePaths({scratch / "top"}, true);
    EXPECT_EQ(listing.pictures,
              (std::vector<std::string>{scratch / "top/b.mge", scratch / "top/another/d.mge", scratch / "top/sub/a.mge",
                                        scratch / "top/sub/deeper/c.MGE"}));
    EXPECT_TRUE(listing.notes.empty());
    EXPECT_FALSE(listing.failed);
}

// Each path that gives no picture has its line and makes the run a failure; the others still count.
TEST(PictureList, PathsThatGiveNothingAreNamedEachInALine) {
    ScratchFolder scratch;
    scratch.Write("a.mge");
    scratch.MakeFolder("empty");
    scratch.Write("nested/one/x.mge");
    scratch.Write("nested/two/y.mge");
    scratch.Write("odd\x1b[31mname/z.txt");
    const PictureListing listing = ListPicturePaths({scratch / "a.mge", scratch / "b.mge", "", scratch / "empty",
                                                     scratch / "nested", scratch / "odd\x1b[31mname"},
                                                    false);
    EXPECT_EQ(listing.pictures, std::vector<std::string>{scratch / "a.mge"});
    EXPECT_EQ(listing.notes,
              (std::vector<std::string>{
                  scratch / "b.mge: No such file or directory", ": No such file or directory",
                  scratch / "empty: no MGE pictures",
                  scratch / "nested: no MGE pictures (2 pictures in subfolders: -r browses them)",
                  scratch / "odd\\x1B[31mname: no MGE pictures",  // the escape cannot act on the terminal
              }));
    EXPECT_TRUE(listing.failed);
    EXPECT_TRUE(ListPicturePaths({scratch / "nested"}, true).notes.empty());
}

TEST(PictureList, FileNamesForShowing) {
    EXPECT_EQ(PictureFileName("/home/me/pics/dragon.mge"), "dragon.mge");
    EXPECT_EQ(PictureFileName("dragon.mge"), "dragon.mge");
    EXPECT_EQ(PictureFileName("pics/"), "pics");
}

}  // namespace

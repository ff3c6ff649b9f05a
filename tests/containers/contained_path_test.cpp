// contained_path_test.cpp — the names a contained file is shown under and its PNG's folders.
#include <gtest/gtest.h>

#include "containers/contained_path.h"

namespace {

ContainedStep Step(const std::string& name) {
    ContainedStep step;
    step.name = name;
    return step;
}

struct NamingCase {
    std::string name;
    ContainedPath path;
    std::string display;
    std::string subfolder;
    std::string file;
};

class Naming : public testing::TestWithParam<NamingCase> {};

TEST_P(Naming, ShownAndWrittenUnder) {
    const NamingCase& c = GetParam();
    EXPECT_EQ(c.path.DisplayName(), c.display);
    std::string subfolder, file;
    c.path.OutputParts(subfolder, file);
    EXPECT_EQ(subfolder, c.subfolder);
    EXPECT_EQ(file, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Naming,
    testing::Values(
        NamingCase{"disk",
                   {"pics/disk.dsk", {Step("TITLEPGE.MGE")}},
                   "pics/disk.dsk:TITLEPGE.MGE",
                   "disk/",
                   "TITLEPGE.MGE"},
        NamingCase{"zip_disk",
                   {"pictures.zip", {Step("games/DISK1.DSK"), Step("TITLEPGE.MGE")}},
                   "pictures.zip:games/DISK1.DSK:TITLEPGE.MGE",
                   "pictures/games/DISK1/",
                   "TITLEPGE.MGE"},
        NamingCase{"tar_gz", {"a/set.tar.gz", {Step("x/P.MGE")}}, "a/set.tar.gz:x/P.MGE", "set/x/", "P.MGE"},
        NamingCase{"gzipped_alone", {"P.MGE.gz", {Step("P.MGE")}}, "P.MGE.gz:P.MGE", "", "P.MGE"},
        NamingCase{"second_side", {"two.dsk", {Step("SIDE2/B.MGE")}}, "two.dsk:SIDE2/B.MGE", "two/SIDE2/", "B.MGE"},
        NamingCase{"odd_bytes", {"d\x01.dsk", {Step("A.MGE")}}, "d\x01.dsk:A.MGE", "d\x01/", "A.MGE"},
        // A container whose name less its extension is "." or "..": its folder keeps the whole name.
        NamingCase{"dots_only",
                   {"p.zip", {Step("...zip"), Step("a/...dsk"), Step("..tar"), Step("X.MGE")}},
                   "p.zip:...zip:a/...dsk:..tar:X.MGE",
                   "p/...zip/a/...dsk/..tar/",
                   "X.MGE"}),
    [](const auto& info) { return info.param.name; });

TEST(Naming, KindsByExtensionInAnyCase) {
    EXPECT_EQ(KindOfName("a.MGE"), ContainedKind::kPicture);
    EXPECT_EQ(KindOfName("a.mge"), ContainedKind::kPicture);
    for (const char* name : {"a.dsk", "A.DSK", "b.jvc", "c.vdk", "d.dmk"})
        EXPECT_EQ(KindOfName(name), ContainedKind::kDiskImage) << name;
    for (const char* name : {"a.zip", "a.ZIP", "a.tar", "a.tar.gz", "a.tgz", "a.gz", "a.7z", "a.tar.xz"}) {
        EXPECT_EQ(KindOfName(name), ContainedKind::kArchive) << name;
    }
    for (const char* name : {"a.bas", "mge", ".dsk", "zip"}) EXPECT_EQ(KindOfName(name), ContainedKind::kOther) << name;
}

}  // namespace

// deb_package_test.cpp — the Debian package CPack makes: what it depends on and what it holds.
#include <gtest/gtest.h>

#include <string>

#include "tests/install/install_test_support.h"

namespace {

class DebPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder;
        scratch_ = folder_->path();
        made_ = RunShell(
            "cpack -G DEB --config \"$1/CPackConfig.cmake\" -B \"$2\" >\"$2/cpack.log\" 2>&1 && "
            "ls \"$2\"/picvue_*.deb",
            {PICVUE_BUILD_DIR, scratch_});
        deb_ = made_.out.substr(0, made_.out.find('\n'));
    }
    static void TearDownTestSuite() { delete folder_; }
    void SetUp() override { ASSERT_EQ(made_.exitCode, 0) << ReadText(scratch_ + "/cpack.log"); }

    static std::string Field(const std::string& name) {
        const ProgramResult field = RunShell("dpkg-deb -f \"$1\" \"$2\"", {deb_, name});
        return field.out;
    }

    static inline ScratchFolder* folder_ = nullptr;
    static inline std::string scratch_, deb_;
    static inline ProgramResult made_;
};

// Runtime libraries only, as dpkg-shlibdeps finds them, no -dev package; SDL2 for the window.
TEST_F(DebPackage, DependsOnTheRuntimeLibrariesOnly) {
    const std::string depends = Field("Depends");
    EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
    EXPECT_EQ(depends.find("-dev"), std::string::npos) << depends;
    // The window's SDL2, whether linked or loaded when the window is wanted.
    EXPECT_NE((depends + Field("Recommends")).find("libsdl2-2.0-0"), std::string::npos) << depends;
    EXPECT_EQ(Field("Package"), "picvue\n");
    EXPECT_EQ(Field("Section"), "graphics\n");
}

// Every shared library a packaged program needs comes from a package it depends on, whatever was
// linked in (libdeflate and zlib are, when their archives are found) and whatever was not.
TEST_F(DebPackage, DependsOnThePackageOfEverySharedLibraryItsProgramsNeed) {
    const ProgramResult needed = RunShell(
        "cd \"$2\" && mkdir unpacked && dpkg-deb -x \"$1\" unpacked && "
        "for program in unpacked/usr/bin/*; do "
        "readelf -d \"$program\" 2>/dev/null | sed -n 's/.*Shared library: \\[\\(.*\\)\\]/\\1/p'; done | sort -u | "
        "while read -r library; do "
        "  path=$(ldconfig -p | awk -v l=\"$library\" '$1 == l && /x86-64/ {print $NF; exit}'); "
        "  [ -n \"$path\" ] || { echo \"$library: not found\"; continue; }; "
        "  owner=$(dpkg -S \"$path\" 2>/dev/null || dpkg -S \"$(readlink -f \"$path\")\" 2>/dev/null); "
        "  echo \"$library $(echo \"$owner\" | head -n 1 | cut -d: -f1)\"; "
        "done",
        {deb_, scratch_});
    ASSERT_EQ(needed.exitCode, 0) << Describe(needed);
    ASSERT_NE(needed.out.find("libc.so.6 "), std::string::npos) << needed.out;
    const std::string depends = Field("Depends");
    size_t at = 0;
    while (at < needed.out.size()) {
        const size_t end = needed.out.find('\n', at);
        const std::string line = needed.out.substr(at, end - at);
        at = end == std::string::npos ? needed.out.size() : end + 1;
        const std::string package = line.substr(line.find(' ') + 1);
        EXPECT_FALSE(package.empty() || package == line) << line;
        EXPECT_NE(depends.find(package), std::string::npos) << line << " is not in: " << depends;
    }
}

TEST_F(DebPackage, HoldsTheProgramsAndTheirFilesUnderUsr) {
    const ProgramResult listed = RunShell("dpkg-deb -c \"$1\" | awk '{print $6}'", {deb_});
    ASSERT_EQ(listed.exitCode, 0) << Describe(listed);
    for (const char* path :
         {"./usr/bin/picvue", "./usr/bin/mgeconv", "./usr/bin/picvue-script", "./usr/bin/mgewrite",
          "./usr/share/man/man1/picvue.1.gz", "./usr/share/bash-completion/completions/picvue",
          "./usr/share/applications/picvue.desktop", "./usr/share/mime/packages/picvue.xml",
          "./usr/share/thumbnailers/picvue.thumbnailer", "./usr/share/doc/picvue/examples/samples/TESTCARD.MGE"}) {
        EXPECT_NE(listed.out.find(std::string(path) + "\n"), std::string::npos) << path;
    }
    // The page, when this build made it.
    if (std::string(PICVUE_WEB_DIR).empty()) return;
    for (const char* path :
         {"./usr/share/picvue/web/index.html", "./usr/share/picvue/web/picvue.js", "./usr/share/picvue/web/picvue.wasm",
          "./usr/share/picvue/web/containers.js", "./usr/share/picvue/web/shown_name.js",
          "./usr/share/picvue/web/mge_maker.js", "./usr/share/picvue/web/mge_maker_worker.js",
          "./usr/share/picvue/web/examples/clock.pvs"}) {
        EXPECT_NE(listed.out.find(std::string(path) + "\n"), std::string::npos) << path;
    }
    EXPECT_EQ(listed.out.find("./usr/local/"), std::string::npos);
    EXPECT_EQ(listed.out.find("/include/"), std::string::npos);
}

}  // namespace

// info_test.cpp — --info and --json: the header fields, titles escaped, one object per line.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"

namespace {

// Checks what the converter prints about a picture's header, as JSON and as text, mostly by
// comparing whole outputs. Each test writes its files into a ScratchFolder and runs with that as
// working directory, so the names printed are the bare ones given and the expected strings can be
// fixed. Descriptions are looked for on standard output and complaints on standard error, and the
// exit status tells whether an input failed.
TEST(Info, JsonGivesEveryHeaderFieldAndEscapesTheTitle) {
    struct Case {
        std::string title;
        uint8_t compression;
        std::string json;  // what the title fields read
    };
    const Case cases[] = {
        {"SUNSET", 0, "\"title\":\"SUNSET\",\"titleBytes\":[83,85,78,83,69,84],\"titleTerminated\":true"},
        {"A\"B\\C", 0, "\"title\":\"A\\\"B\\\\C\",\"titleBytes\":[65,34,66,92,67],\"titleTerminated\":true"},
        {"\xE9t\xE9\x01", 0,
         "\"title\":\"\\u00E9t\\u00E9\\u0001\",\"titleBytes\":[233,116,233,1],\"titleTerminated\":true"},
        {"", 0, "\"title\":\"\",\"titleBytes\":[],\"titleTerminated\":true"},
        {std::string(32, 'Q'), 0,
         "\"title\":\"" + std::string(32, 'Q') + "\",\"titleBytes\":[" +
             [] {
                 std::string list;
                 for (int i = 0; i < 32; ++i) list += (i ? ",81" : "81");
                 return list;
             }() +
             "],\"titleTerminated\":false"},
        // The viewer does not read the title of an uncompressed picture; --info reads it by the same rule.
        {"RAW", 1, "\"title\":\"RAW\",\"titleBytes\":[82,65,87],\"titleTerminated\":true"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        MgeFixture fixture;
        // The bytes run from 1 to 241, all different and many with bits 7 or 6 set, so a swapped
        // or masked register would show in the output.
        for (int k = 0; k < 16; ++k) fixture.palette[k] = static_cast<uint8_t>(k * 16 + 1);
        // A value other than 0 and 1 shows that the number is reported as it stands in the header.
        fixture.paletteType = 7;
        fixture.compression = c.compression;
        fixture.title = c.title;
        // Two pairs are 4 bytes, which with the 51 of the header make the size of 55 expected
        // below.
        fixture.Runs({{1, 1}, {0, 0}});
        WriteFile(folder / "pic.mge", fixture.Bytes());
        // --json is given without --info and must still only describe the picture; the check for
        // pic.png at the end of the loop relies on this.
        const RunResult run = RunConverter({"--json", "pic.mge"}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string expected = "{\"file\":\"pic.mge\",\"size\":55," + c.json +
                                     ",\"paletteType\":7,\"compression\":" + std::to_string(c.compression) +
                                     ",\"palette\":[1,17,33,49,65,81,97,113,129,145,161,177,193,209,225,241]}\n";
        EXPECT_EQ(run.out, expected);
        EXPECT_FALSE(FileExists(folder / "pic.png")) << "--info converts nothing";
    }
}

TEST(Info, OneObjectALineInTheOrderGivenWithErrorsOnStandardError) {
    ScratchFolder folder;
    MgeFixture first, second;
    first.title = "ONE";
    second.title = "TWO";
    WriteFile(folder / "b.mge", first.Bytes());
    WriteFile(folder / "a.mge", second.Bytes());
    // The names are out of alphabetical order, so sorting would be noticed, and the missing file
    // stands in the middle to show that the run goes on after an error.
    const RunResult run = RunConverter({"--json", "b.mge", "missing.mge", "a.mge"}, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mgeconv: missing.mge: no such file\n");
    const size_t one = run.out.find("\"file\":\"b.mge\"");
    const size_t two = run.out.find("\"file\":\"a.mge\"");
    ASSERT_NE(one, std::string::npos) << run.out;
    ASSERT_NE(two, std::string::npos) << run.out;
    EXPECT_LT(one, two);
    // Two line ends for three inputs: one for each picture, and nothing on standard output for the
    // missing file.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

TEST(Info, AFileThatIsNoPictureIsNamedAsWhatItIsWithNoOfferToConvertIt) {
    ScratchFolder folder;
    WriteFile(folder / "README.txt", {'h', 'e', 'l', 'l', 'o', '\n'});
    RunResult run = RunConverter({"--info", "README.txt"}, folder.path());
    EXPECT_EQ(run.status, 1);
    // The comparison is exact, so a hint about --any added to this message would fail the test.
    EXPECT_EQ(run.err, "mgeconv: README.txt: skipped: not an MGE picture (text)\n");
    EXPECT_EQ(run.out, "");
    // A conversion still says how to take it anyway.
    run = RunConverter({"README.txt"}, folder.path());
    EXPECT_NE(run.err.find("not an MGE picture (text); --any converts it anyway"), std::string::npos) << run.err;
}

TEST(Info, TextFormNamesTheFields) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.title = "HELLO\x80";
    fixture.palette[15] = 0x3F;
    // No data is added, so the file is the 51 header bytes alone, and --info must accept that.
    WriteFile(folder / "pic.mge", fixture.Bytes());
    const RunResult run = RunConverter({"--info", "pic.mge"}, folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "pic.mge:\n"
              "  title:        \"HELLO\\x80\"\n"
              "  palette type: 0 (RGB monitor)\n"
              "  compression:  0 (run-length compressed)\n"
              "  palette:      00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 3F\n"
              "  file size:    51 bytes\n");
}

}  // namespace

namespace {

TEST(Info, JsonFileNamesPassValidUtf8AndEscapeOtherBytes) {
    ScratchFolder folder;
    MgeFixture fixture;
    const std::string utf8Name = "caf\xC3\xA9.mge";  // valid UTF-8: passes through
    const std::string latinName = "caf\xE9.mge";     // not UTF-8: the byte as a Latin-1 character
    WriteFile(folder / utf8Name, fixture.Bytes());
    WriteFile(folder / latinName, fixture.Bytes());
    const RunResult run = RunConverter({"--json", utf8Name, latinName}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("{\"file\":\"caf\xC3\xA9.mge\","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"file\":\"caf\\u00E9.mge\","), std::string::npos) << run.out;
}

}  // namespace

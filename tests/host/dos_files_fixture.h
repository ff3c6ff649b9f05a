// dos_files_fixture.h — drive C: as a fresh temporary folder for a test of the host's DOS file services.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/dos_files.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "tests/support/scratch_folder.h"

namespace picvue::test {

// Takes every critical error still waiting, so that a test sees only its own.
inline void DropCriticalErrors() {
    uint8_t code;
    bool onDisk;
    while (DosTakeCriticalError(code, onDisk)) {
    }
}

// Each test gets drive C: as an empty folder of its own, no injected fault, DOS version 5 and no
// critical error waiting; its files are closed and the folder removed afterwards.
class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.path();
        ASSERT_TRUE(SetDriveRoot(root));
        std::string error;
        ASSERT_TRUE(SetDosFault("", error));
        SetDosVersion(5);
        DropCriticalErrors();
    }
    void TearDown() override { CloseAllDosFiles(); }

    void Make(const std::string& name, const std::string& content) { folder.Write(name, content); }
    void MakeDirectory(const std::string& name) { ASSERT_EQ(mkdir((root + "/" + name).c_str(), 0777), 0); }

    // The whole content behind a handle, read 7 bytes at a time.
    static std::string ReadAll(uint16_t handle) {
        std::string content;
        uint8_t buffer[7];
        uint16_t got = 0;
        while (DosRead(handle, buffer, sizeof buffer, got) == 0 && got > 0) content.append(buffer, buffer + got);
        return content;
    }

    ScratchFolder folder;  // drive C:, removed with everything in it when the test is over
    std::string root;
};

}  // namespace picvue::test

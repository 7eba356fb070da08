/*
 * Checks how the operating system is described and that console platforms keep fixed enum numbers
 * and names. The Linux text is built from plain strings, so it is tested without regard to the
 * machine; the live description is checked just for its start and end.
 */
#include <gtest/gtest.h>

#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemInfo.h"
#include "engine/lang/EnumInfo.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class SystemInfoTest : public EngineTest {};

TEST_F(SystemInfoTest, TheLinuxDescriptionNamesKernelDistributionAndWordSize) {
    struct Case {
        const char* release;
        const char* osRelease;
        const char* expected;
    };
    // In order: PRETTY_NAME wins over NAME and loses its quotes, NAME serves when it stands alone,
    // a key that merely begins with PRETTY_NAME does not match, and empty parts leave no double
    // spaces.
    const Case cases[] = {
        {"6.1.0-18-amd64", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm) 64bit"},
        {"5.15.0", "NAME=Fedora\nVERSION_ID=39\n", "Linux 5.15.0 Fedora 64bit"},
        {"5.15.0", "PRETTY_NAMES=wrong\n", "Linux 5.15.0 64bit"},
        {"", "", "Linux 64bit"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemInfo::DescribeLinux(c.release, c.osRelease), c.expected);
}

TEST_F(SystemInfoTest, TheDeviceDescriptionCanBeReplacedForTheSession) {
    // Read before the override, to compare with what returns once the runtime ends.
    const std::string device = SystemInfo::operatingSystem();
    EXPECT_EQ(device.rfind("Linux ", 0), 0u) << device;
    EXPECT_TRUE(device.ends_with(" 64bit")) << device;
    SystemInfo::set_operatingSystem("iOS 10.3.3");
    EXPECT_EQ(SystemInfo::operatingSystem(), "iOS 10.3.3");
    EndRuntime();
    EXPECT_EQ(SystemInfo::operatingSystem(), device);
}

TEST_F(SystemInfoTest, ConsolePlatformsHaveTheEngineValuesAndNames) {
    const auto info = EnumInfo::Of<RuntimePlatform>();
    ASSERT_TRUE(info);
    const std::pair<const char*, int32_t> members[] = {{"PSP2", 24}, {"PS4", 25}, {"XboxOne", 27}};
    for (const auto& [name, value] : members) {
        EXPECT_EQ(info->ValueOf(name, false), static_cast<uint64_t>(value)) << name;
        EXPECT_EQ(info->NameOf(static_cast<uint64_t>(value)), name);
    }
}

} // namespace
} // namespace engine::testing

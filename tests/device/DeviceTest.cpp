/*
 * Checks which web addresses the device layer accepts, what it records and logs when asked to open
 * one, and how vibration and platform are reported. Device is used through static calls, so its
 * state is shared by the whole process and the fixture resets it around each test. The address
 * rules are first tried alone through IsAllowedURL, then through OpenURL, which adds the record of
 * accepted addresses and a warning for each refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace vs {
namespace {

class DeviceTest : public ::testing::Test {
  protected:
    // Reset before as well as after, so a test starts from known counts and lists whatever ran
    // earlier, and leaves no platform override behind.
    void SetUp() override { Device::ResetForTesting(); }
    void TearDown() override { Device::ResetForTesting(); }
};

TEST_F(DeviceTest, OpenURLRefusesEverythingButPlainWebAddresses) {
    struct Case {
        std::string url;
        const char* reason;
    };
    // The exact reason matters, because it shows which rule answers first when several are broken.
    // "a;rm -rf ~" has both a semicolon and spaces and is refused for the spaces; "x.com;ls" is
    // refused as a host name and not for its semicolon. The last address has 14 + 3000 characters.
    const std::vector<Case> refused = {
        {"file:///etc/passwd", "only http and https addresses are opened"},
        {"javascript:alert(1)", "only http and https addresses are opened"},
        {"ftp://example.com/file", "only http and https addresses are opened"},
        {"example.com", "only http and https addresses are opened"},
        {"https://x.com/a;rm -rf ~", "contains a space, control or non-ASCII character"},
        {"https://x.com/a;rm", "contains a character that is not allowed"},
        {"https://x.com/a|sh", "contains a character that is not allowed"},
        {"https://x.com/$(id)", "contains a character that is not allowed"},
        {"https://x.com/`id`", "contains a character that is not allowed"},
        {"https://x.com/'q'", "contains a character that is not allowed"},
        {"https://x.com/a\\b", "contains a character that is not allowed"},
        {"https://x.com/a\nb", "contains a space, control or non-ASCII character"},
        {"https://x.com/\xc3\xa9", "contains a space, control or non-ASCII character"},
        {"https://x.com/%zz", "contains a broken percent escape"},
        {"https://x.com/%4", "contains a broken percent escape"},
        {"https://bank.com@evil.example/", "user names are not allowed"},
        {"https://", "the host name is not valid"},
        {"https:///path", "the host name is not valid"},
        {"https://x..com/", "the host name is not valid"},
        {"https://-x.com/", "the host name is not valid"},
        {"https://x_y.com/", "the host name is not valid"},
        {"https://x.com;ls/", "the host name is not valid"},
        {"https://x.com:/", "the port is not valid"},
        {"https://x.com:99999/", "the port is not valid"},
        {"https://x.com:80a/", "the port is not valid"},
        {"https://x.com/" + std::string(3000, 'a'), "too long"},
    };
    for (const Case& c : refused) {
        std::string reason;
        EXPECT_FALSE(Device::IsAllowedURL(c.url, &reason)) << c.url;
        EXPECT_EQ(reason, c.reason) << c.url;
    }
    // These mark the near side of the rules: an upper-case scheme, a port, a complete percent
    // escape, a numeric host and parentheses in a path all pass. As parentheses are allowed here,
    // it is the dollar sign that gets "$(id)" refused above.
    for (const char* url : {"https://example.com/page?x=1", "https://example.com/?a=1&b=2", "https://example.com", "HTTP://Example.COM/",
                            "http://localhost:8080/a_b-c~d.html#top", "https://1.2.3.4/x%20y",
                            "https://en.wikipedia.org/wiki/Slingshot_(toy)"}) {
        EXPECT_TRUE(Device::IsAllowedURL(url)) << url;
    }
}

TEST_F(DeviceTest, OpenURLRecordsAcceptedAddressesAndLogsRefusals) {
    // An ASSERT and not an EXPECT, so the test stops here before it reaches any OpenURL call.
    ASSERT_TRUE(Device::RecordOnly());  // tests must never start a browser
    LogCapture cap;
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Device::OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(Device::OpenURL("https://x.com/a;rm -rf ~"));
    EXPECT_FALSE(Device::OpenURL("https://x.com/a\n[info] forged"));
    EXPECT_TRUE(Device::OpenURL("https://example.com/page?x=1"));

    // Comparing the whole list shows both that the accepted address is kept unchanged and that
    // none of the four refused ones got in.
    EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{"https://example.com/page?x=1"});
    EXPECT_TRUE(cap.Contains(
        "Refused to open web address \"file:///etc/passwd\": only http and https addresses are opened"))
        << cap.Joined();
    EXPECT_TRUE(
        cap.Contains("Refused to open web address \"https://x.com/a;rm -rf ~\": contains a space, control or "
                     "non-ASCII character"))
        << cap.Joined();
    // The newline is shown escaped, so the refusal cannot forge a second log line.
    EXPECT_TRUE(
        cap.Contains("Refused to open web address \"https://x.com/a\\x0a[info] forged\": contains a space, "
                     "control or non-ASCII character"))
        << cap.Joined();
    // Four refusals give four warnings, and the total is four as well, so the accepted address
    // logs nothing and the address with a newline still takes a single line.
    EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 4);
    EXPECT_EQ(cap.Lines().size(), 4u) << cap.Joined();
}

TEST_F(DeviceTest, VibrateIsCountedAndPlatformCanBeOverridden) {
    Device::Vibrate();
    Device::Vibrate();
    EXPECT_EQ(Device::VibrationCount(), 2);

    EXPECT_EQ(Device::Platform(), DevicePlatform::Desktop);  // what this build is
    Device::SetPlatformForTesting(DevicePlatform::IPhonePlayer);
    EXPECT_EQ(Device::Platform(), DevicePlatform::IPhonePlayer);
    // Compares the characters of the name; EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(DevicePlatformName(Device::Platform()), "IPhonePlayer");

    // One reset has to undo everything: the platform override, the vibration count and the list of
    // opened addresses.
    Device::ResetForTesting();
    EXPECT_EQ(Device::Platform(), DevicePlatform::Desktop);
    EXPECT_EQ(Device::VibrationCount(), 0);
    EXPECT_TRUE(Device::OpenedURLs().empty());
}

}  // namespace
}  // namespace vs

/*
 * Checks which network interface supplies the machine's hardware fingerprint, and how the computer
 * id and unique id follow from it. The fixture builds a small system root on disk for each test
 * and points the reader at it; a test fills in interfaces and a route table before it asks for the
 * fingerprint. An up default route with the lowest metric decides, then the first usable interface
 * by name; with neither, the call fails and leaves its output alone. The last test runs without
 * the fixture, on the real system.
 */
#include "sdl/posix/machinefingerprint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/platform/config.h"
#include "core/platform/machineid.h"
#include "core/platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Rows in the tests follow this column order. A default route has zero in both Destination and
// Mask; Flags is hexadecimal, with bit 1 for a route that is up.
const char kRouteHeader[] =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A system root of our own: proc/net/route and sys/class/net/<name>/...
class Fingerprint : public testing::Test {
protected:
    // The test's name is part of the folder, so tests running side by side keep apart. Clearing it
    // first removes what an aborted run left behind.
    void SetUp() override {
        const char* home = std::getenv("GK_TEST_HOME");
        mRoot = fs::path(home != nullptr ? home : fs::temp_directory_path().string()) /
                ("sysroot-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "proc/net");
        fs::create_directories(mRoot / "sys/class/net");
        gkSetSystemRoot(mRoot.c_str());
    }
    // The root setting lives outside the fixture, so it is taken back before the tree it names is
    // deleted.
    void TearDown() override {
        gkSetSystemRoot(nullptr);
        fs::remove_all(mRoot);
    }
    // The path must be relative: joining an absolute one with / would discard mRoot and write to
    // the real system. The temporary stream closes at the end of its statement, so the reader sees
    // the full text.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories((mRoot / path).parent_path());
        std::ofstream(mRoot / path) << text;
    }
    // The default flags have the up bit (0x1) but not the loopback bit (0x8); 0x9 has both.
    void Interface(const std::string& name, const std::string& address, const std::string& flags = "0x1003") {
        Write("sys/class/net/" + name + "/address", address + "\n");
        Write("sys/class/net/" + name + "/flags", flags + "\n");
    }
    // The first octet lands in the lowest byte. The upper octets are widened before shifting,
    // since a shift by 32 or more is undefined on a 32-bit unsigned.
    static long long Mac(unsigned b0, unsigned b1, unsigned b2, unsigned b3, unsigned b4, unsigned b5) {
        return static_cast<long long>(
            b0 | (b1 << 8) | (b2 << 16) | (static_cast<unsigned long long>(b3) << 24) |
            (static_cast<unsigned long long>(b4) << 32) | (static_cast<unsigned long long>(b5) << 40));
    }

    fs::path mRoot;
};

TEST_F(Fingerprint, DefaultRouteInterfaceWins) {
    Interface("eth0", "aa:bb:cc:dd:ee:01");
    Interface("wlan0", "00:11:22:33:44:55");
    Interface("lo", "00:00:00:00:00:00", "0x9");
    // eth0 comes first by name and has the lower metric, but its row is for a local network, so
    // only wlan0 counts as a default route.
    Write("proc/net/route", std::string(kRouteHeader) +
                                "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n" +
                                "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n");
    long long fingerprint = 0;
    ASSERT_TRUE(GetHardwareFingerprint(fingerprint));
    // This is 0x554433221100. Its low half 33221100 and high half 00005544 make up the sixteen
    // digits expected below.
    EXPECT_EQ(fingerprint, Mac(0x00, 0x11, 0x22, 0x33, 0x44, 0x55));
    // The unique id starts with the low 32 bits, then the high 32 bits.
    EXPECT_EQ(gkGenerateGUIDStr().substr(0, 16), str("3322110000005544"));
    EXPECT_EQ(gkGetComputerId(), gkComputerIdFromFingerprint(fingerprint));
}

TEST_F(Fingerprint, LowestMetricOfSeveralDefaultRoutes) {
    Interface("eth0", "aa:bb:cc:dd:ee:01");
    Interface("eth1", "AA:BB:CC:DD:EE:02");
    // The last row's metric of 1 would win for eth0 if its flags had the up bit. Of the two rows
    // left, 100 beats 600, and eth1's upper-case address must parse like a lower-case one.
    Write("proc/net/route", std::string(kRouteHeader) +
                                "eth0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n" +
                                "eth1\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" +
                                "eth0\t00000000\t0101A8C0\t0002\t0\t0\t1\t00000000\t0\t0\t0\n");  // not up
    long long fingerprint = 0;
    ASSERT_TRUE(GetHardwareFingerprint(fingerprint));
    EXPECT_EQ(fingerprint, Mac(0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x02));
}

TEST_F(Fingerprint, WithoutADefaultRouteTheFirstInterfaceByNameThatHasAnAddress) {
    Interface("lo", "00:00:00:00:00:00", "0x9");
    Interface("zz9", "02:00:00:00:00:09");
    Interface("tun0", "");                     // no hardware address
    Interface("dummy0", "00:00:00:00:00:00");  // all zeros
    Interface("enp3s0", "02:00:00:00:00:03");
    Interface("bridge", "02:00:00:00:00:01", "0x9");  // flagged loopback
    // A table with only its header offers no route. By name the order is bridge, dummy0, enp3s0,
    // and the first two are ruled out, so enp3s0 wins although zz9 was written earlier.
    Write("proc/net/route", kRouteHeader);
    long long fingerprint = 0;
    ASSERT_TRUE(GetHardwareFingerprint(fingerprint));
    EXPECT_EQ(fingerprint, Mac(0x02, 0, 0, 0, 0, 0x03));
}

TEST_F(Fingerprint, DefaultRouteThroughAnInterfaceWithoutAddressFallsBack) {
    Interface("wg0", "");
    Interface("eth0", "02:00:00:00:00:07");
    // wg0 has the only default route but an empty address, so the search goes on to eth0 instead
    // of failing.
    Write("proc/net/route",
          std::string(kRouteHeader) + "wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
    long long fingerprint = 0;
    ASSERT_TRUE(GetHardwareFingerprint(fingerprint));
    EXPECT_EQ(fingerprint, Mac(0x02, 0, 0, 0, 0, 0x07));
}

TEST_F(Fingerprint, DamagedFilesAreReadSafely) {
    Interface("eth0", "02:00:00:00:00");     // too short
    Interface("eth1", "02-00-00-00-00-01");  // wrong separators
    Interface("eth2", "zz:00:00:00:00:01");  // not hexadecimal
    // The first row is shaped like a default route that is up, but its name would lead out of
    // sys/class/net. Blank lines, a row without fields and a 300-character name follow.
    Write("proc/net/route", std::string(kRouteHeader) + "../../etc\t00000000\t0\t0001\t0\t0\t0\t00000000\n" +
                                "\n\n garbage \t\n" + std::string(300, 'x') + "\t00000000\n");
    // A value no address here gives, to show that a failed call leaves the output untouched.
    long long fingerprint = 1234;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GetHardwareFingerprint(fingerprint));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fingerprint, 1234);
}

TEST_F(Fingerprint, NoInterfaceGivesTheIdOfTheAllZeroFingerprint) {
    fs::remove_all(mRoot / "sys");
    fs::remove_all(mRoot / "proc");
    long long fingerprint = 77;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GetHardwareFingerprint(fingerprint));
    EXPECT_EQ(fingerprint, 77);
    // Unlike the fingerprint call, the ids do not fail without an interface: they are built from
    // zero, hence the sixteen zeros.
    const str id = gkGetComputerId();
    EXPECT_EQ(gkGenerateGUIDStr().substr(0, 16), str("0000000000000000"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(id, gkComputerIdFromFingerprint(0));
    EXPECT_EQ(id.length(), 16u);
}

// The value differs between machines, so only its repeatability and length are checked.
TEST(SystemFingerprint, SameIdOnEveryCall) {
    testing::internal::CaptureStdout();
    const str first = gkGetComputerId();
    const str second = gkGetComputerId();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.length(), 16u);
}

}  // namespace

// The helper facade's device, battery and network facts, and the inverted null test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "ExtrasFixture.h"
#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "extras/CommonHelper.h"
#include "extras/CommonUtil.h"

namespace {

namespace fs = std::filesystem;
using PelkFramework::CommonHelper;
using PelkFramework::CommonUtil;

// The shared sample record that tests install through SystemInfo::setDevice, so that text and
// battery checks can be exact. Its battery level of 0.5 differs from the 1 reported off a phone,
// which keeps the two sources apart. A change to a value here must be repeated in the expected
// text below and in the battery test.
engine::DeviceFacts Phone() {
  engine::DeviceFacts d;
  d.deviceModel = "Pixel 7";
  d.deviceName = "kitchen";
  d.deviceType = engine::DeviceType::Handheld;
  d.deviceUniqueIdentifier = "0123456789abcdef";
  d.systemMemorySize = 7680;
  d.operatingSystem = "Android OS 14";
  d.graphicsDeviceID = 0;
  d.graphicsDeviceName = "Mali-G710";
  d.graphicsDeviceType = "Vulkan";
  d.graphicsDeviceVendor = "ARM";
  d.graphicsDeviceVendorID = 5045;
  d.graphicsDeviceVersion = "Vulkan 1.3";
  d.graphicsMemorySize = 2048;
  d.graphicsMultiThreaded = true;
  d.supportedRenderTargetCount = 8;
  d.batteryLevel = 0.5f;
  d.batteryStatus = engine::BatteryStatus::Discharging;
  return d;
}

class DeviceInfoTest : public extras_test::EngineTest {};

TEST_F(DeviceInfoTest, TheInfoTextListsEveryFactInItsOrderAndTheLoggableFormHidesTheId) {
  engine::SystemInfo::setDevice(Phone());
  // The whole text is compared at once, so this pins the field order and the spacing as well as
  // the values: every fact line ends in a space before \r\n, while the heading does not. It also
  // fixes the formats, with 0.5 free of trailing zeros, true written as True and enums written by
  // name.
  const std::string expected =
      "Device And Sysinfo:\r\n"
      "DeviceModel: Pixel 7 \r\n"
      "DeviceName: kitchen \r\n"
      "DeviceType: Handheld \r\n"
      "BatteryLevel: 0.5 \r\n"
      "DeviceUniqueIdentifier: 0123456789abcdef \r\n"
      "SystemMemorySize: 7680 \r\n"
      "OperatingSystem: Android OS 14 \r\n"
      "GraphicsDeviceID: 0 \r\n"
      "GraphicsDeviceName: Mali-G710 \r\n"
      "GraphicsDeviceType: Vulkan \r\n"
      "GraphicsDeviceVendor: ARM \r\n"
      "GraphicsDeviceVendorID: 5045 \r\n"
      "GraphicsDeviceVersion: Vulkan 1.3 \r\n"
      "GraphicsMemorySize: 2048 \r\n"
      "GraphicsMultiThreaded: True \r\n"
      "SupportedRenderTargetCount: 8 \r\n";
  EXPECT_EQ(CommonHelper::GetDeviceInfo(), expected);
  EXPECT_EQ(CommonUtil::GetDeviceInfo(), expected);

  const std::string masked = CommonHelper::MaskedDeviceInfo();
  // Only the first twelve characters are searched for, because the last four are meant to stay
  // readable: 0123456789abcdef becomes twelve stars and then cdef.
  EXPECT_EQ(masked.find("0123456789ab"), std::string::npos);
  EXPECT_NE(masked.find("DeviceUniqueIdentifier: ************cdef \r\n"), std::string::npos);
  EXPECT_NE(masked.find("DeviceModel: Pixel 7 \r\n"), std::string::npos);

  // With four characters the visible tail would be the whole identifier, so an id this short is
  // starred out completely: abcd becomes ****.
  engine::DeviceFacts shortId = Phone();
  shortId.deviceUniqueIdentifier = "abcd";
  engine::SystemInfo::setDevice(shortId);
  EXPECT_NE(CommonHelper::MaskedDeviceInfo().find("DeviceUniqueIdentifier: **** \r\n"), std::string::npos);
}

TEST_F(DeviceInfoTest, TheBatteryLevelIsTheDevicesOnAPhoneAndOneElsewhere) {
  engine::SystemInfo::setDevice(Phone());
  // The installed record says Handheld and 0.5, yet the answer is 1 until the platform is set to
  // Android. The running platform decides, not the record's deviceType.
  EXPECT_EQ(CommonUtil::GetBatteryLevel(), 1.f);
  engine::Application::setPlatform(engine::RuntimePlatform::Android);
  EXPECT_EQ(CommonUtil::GetBatteryLevel(), 0.5f);
  EXPECT_EQ(CommonUtil::GetBatteryStatus(), engine::BatteryStatus::Discharging);
  // The expected value follows the pointer size of the test build, so the check holds on both
  // kinds: 8-byte pointers give 1, others give 2. Off the phone the same call gives -1.
  EXPECT_EQ(CommonHelper::GetNotSystemArchType(), sizeof(void*) == 8 ? 1 : 2);
  engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(CommonHelper::GetNotSystemArchType(), -1);
}

TEST_F(DeviceInfoTest, TheDesktopReadsTheMachineAndANewHarnessForgetsASetDevice) {
  // Held by value and taken before any record is installed, so it remains the reference for the
  // real machine after setDevice below.
  engine::DeviceFacts machine = engine::SystemInfo::device();
  EXPECT_EQ(machine.deviceType, engine::DeviceType::Desktop);
  EXPECT_FALSE(machine.deviceName.empty());
  EXPECT_GT(machine.systemMemorySize, 0);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. It also ties the test to a Linux host.
  EXPECT_EQ(machine.operatingSystem.rfind("Linux", 0), 0u) << machine.operatingSystem;

  engine::SystemInfo::setDevice(Phone());
  // The old harness has to go first. Assigning straight away would build the new one while the old
  // still lived, and the old teardown would then run after the new setup.
  harness.reset();
  harness = std::make_unique<engine::testing::EngineHarness>();
  EXPECT_EQ(engine::SystemInfo::device().deviceModel, machine.deviceModel);
  EXPECT_EQ(engine::SystemInfo::device().deviceType, engine::DeviceType::Desktop);
}

// A power-supply folder as /sys shows it: one folder per supply with one-line files.
class PowerSupplyTest : public extras_test::EngineTest {
 protected:
  fs::path root() const { return fs::path(harness->dataPath()) / "power_supply"; }
  // A null capacity or status leaves that file out, which is how a supply without a reading is
  // imitated. Each stream is a temporary that closes at the end of its statement, so the files are
  // complete before anything reads them.
  void supply(const std::string& name, const std::string& type, const char* capacity, const char* status) {
    fs::create_directories(root() / name);
    std::ofstream(root() / name / "type") << type << "\n";
    if (capacity) std::ofstream(root() / name / "capacity") << capacity << "\n";
    if (status) std::ofstream(root() / name / "status") << status << "\n";
  }
};

TEST_F(PowerSupplyTest, TheFirstBatteryGivesTheLevelAndStatusElseTheyAreUnknown) {
  struct Case {
    const char* capacity;
    const char* status;
    float level;
    engine::BatteryStatus expected;
  };
  const Case cases[] = {
      {"57", "Charging", 0.57f, engine::BatteryStatus::Charging},
      {"100", "Full", 1.f, engine::BatteryStatus::Full},
      {"12", "Discharging", 0.12f, engine::BatteryStatus::Discharging},
      {"80", "Not charging", 0.8f, engine::BatteryStatus::NotCharging},
      {"80", "Unknown", 0.8f, engine::BatteryStatus::Unknown},
      {"x", "Charging", -1.f, engine::BatteryStatus::Charging},  // unreadable capacity
      {nullptr, nullptr, -1.f, engine::BatteryStatus::Unknown},
  };
  for (const Case& c : cases) {
    // Each row starts from an empty tree. Otherwise the last row, which writes neither file, would
    // still find the capacity and status of the row before it.
    fs::remove_all(root());
    // A mains supply sits beside the batteries so that the type file, not mere presence, has to
    // select the one that is read.
    supply("AC", "Mains", nullptr, nullptr);
    supply("BAT0", "Battery", c.capacity, c.status);
    supply("BAT1", "Battery", "3", "Discharging");  // a second battery is not the one read
    engine::BatteryFacts battery = engine::SystemInfo::readBattery(root());
    // Turning 57 into 0.57 may round, hence the tolerant comparison; -1 stands for a level that
    // could not be read. The status is judged separately, so capacity "x" still reports Charging.
    EXPECT_FLOAT_EQ(battery.level, c.level) << (c.capacity ? c.capacity : "none");
    EXPECT_EQ(battery.status, c.expected) << (c.status ? c.status : "none");
  }

  fs::remove_all(root());
  supply("AC", "Mains", nullptr, nullptr);
  EXPECT_EQ(engine::SystemInfo::readBattery(root()).level, -1.f) << "mains only";
  // A folder that does not exist yields Unknown instead of an exception.
  EXPECT_EQ(engine::SystemInfo::readBattery(root() / "missing").status, engine::BatteryStatus::Unknown);
}

TEST_F(DeviceInfoTest, NetworkFactsFollowTheReachability) {
  struct Case {
    engine::NetworkReachability reachability;
    int status;
    bool available;
    bool wifi;
  };
  const Case cases[] = {
      {engine::NetworkReachability::NotReachable, 0, false, false},
      {engine::NetworkReachability::ReachableViaCarrierData, 1, true, false},
      {engine::NetworkReachability::ReachableViaLocalArea, 2, true, true},
  };
  for (const Case& c : cases) {
    // The same harness serves all rows, so each change must show in the very next call. Either
    // kind of connection counts as available, but only the local area one counts as wifi.
    harness->setReachability(c.reachability);
    EXPECT_EQ(CommonUtil::GetNetworkStatus(), c.status);
    EXPECT_EQ(CommonUtil::NetAvailable(), c.available);
    EXPECT_EQ(CommonUtil::IsWifi(), c.wifi);
  }
}

TEST_F(DeviceInfoTest, TheHostAddressIsAStubThatSaysItFoundNone) {
  // The caller receives the message itself, so the result is non-empty even though no address was
  // found. The same words go to the log at Info level.
  EXPECT_EQ(CommonUtil::GetHostIp(), "未获取到外网ip");
  EXPECT_TRUE(engine::Log::contains("get host ip :未获取到外网ip", engine::LogLevel::Info));
}

TEST_F(DeviceInfoTest, TheNullTestIsInvertedAndRefusesWhatIsNotAnEngineObject) {
  engine::SceneObject* live = engine::SceneObject::create("live");
  engine::Handle<engine::SceneObject> held(live);
  // True here means the object exists. Handles and shared pointers are both accepted, and their
  // empty forms answer false just as nullptr does.
  EXPECT_TRUE(CommonUtil::IsNull(held));
  EXPECT_TRUE(CommonUtil::IsNull(std::make_shared<engine::Texture2D>(1, 1)));
  EXPECT_FALSE(CommonUtil::IsNull(nullptr));
  EXPECT_FALSE(CommonUtil::IsNull(std::shared_ptr<engine::Texture2D>()));
  EXPECT_FALSE(CommonUtil::IsNull(engine::Handle<engine::SceneObject>()));
  // The handle outlives its object and has to notice the destruction by itself; the raw pointer
  // must not be used after this.
  engine::Object::destroyImmediate(live);
  EXPECT_FALSE(CommonUtil::IsNull(held)) << "destroyed";

  // Caught by hand because the message is checked too; ADD_FAILURE covers the case where nothing
  // is thrown. The odd spelling is part of the text the code produces.
  try {
    CommonUtil::IsNull(std::string("x"));
    ADD_FAILURE() << "a string is no asset";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).rfind("InVaild Asset Type:", 0), 0u) << e.what();
  }
}

}  // namespace

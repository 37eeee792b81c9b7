/*
 * Tests the single-instance channel. channel_name gives one name per data folder regardless of
 * letter case. InstanceChannel lets the first process claim that name and listen, and later
 * processes hand their command lines over and receive the listener's return value. Channel names
 * combine the process id and tick count so separate runs do not collide.
 */
#include "instance_channel.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <mutex>

namespace tarumesa::platform::win {
namespace {

std::wstring unique_name() {
  return L"tarumesa-uji-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
}

TEST(ChannelName, IsOnePerDataFolderWhateverItsLetterCase) {
  const std::string a = "C:\\Users\\Budi\\AppData\\Roaming\\id.tarumesa.ciptakarya";
  EXPECT_EQ(channel_name(a), channel_name("c:\\users\\budi\\appdata\\roaming\\ID.TARUMESA.CIPTAKARYA"));
  EXPECT_NE(channel_name(a), channel_name("C:\\Users\\Sari\\AppData\\Roaming\\id.tarumesa.ciptakarya"));
  // The name must hold no backslash, although each folder path given has several.
  EXPECT_EQ(channel_name(a).find(L'\\'), std::wstring::npos);
}

TEST(InstanceChannel, ALaterStartHandsItsCommandLineToTheFirstAndGetsItsWindow) {
  const std::wstring name = unique_name();
  std::mutex lock;
  std::vector<std::vector<std::string>> received;
  {
    InstanceChannel first(name);
    ASSERT_TRUE(first.first());
    first.listen([&](std::vector<std::string> args) {
      // The listener may run on another thread, so received is guarded by the mutex, which is also
      // held for the final checks.
      std::lock_guard<std::mutex> hold(lock);
      received.push_back(std::move(args));
      return std::uintptr_t{0x1234};
    });
    const std::vector<std::string> with_file = {"C:\\Program Files\\Tarumesa\\tarumesa.exe",
                                                "D:\\Proyek Kantor\\Proyek Sekolah – Tahap 2.tarumesa"};
    const std::vector<std::string> plain = {"tarumesa.exe"};
    for (const auto& args : {with_file, plain}) {
      InstanceChannel later(name);
      EXPECT_FALSE(later.first());
      EXPECT_EQ(later.hand_over(args), std::uintptr_t{0x1234});
    }
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], with_file);
    EXPECT_EQ(received[1], plain);
  }
  // Once the first program has ended, the next start is the first again.
  InstanceChannel next(name);
  // Destroying the first channel at the end of the block freed the name.
  EXPECT_TRUE(next.first());
}

TEST(InstanceChannel, AHandOverWithNobodyListeningGivesUp) {
  const std::wstring name = unique_name();
  InstanceChannel first(name);  // holds the name but never listens (a program still starting)
  InstanceChannel later(name);
  ASSERT_FALSE(later.first());
  // A held name with no listener makes hand_over return nullopt.
  EXPECT_EQ(later.hand_over({"tarumesa.exe"}), std::nullopt);
}

}  // namespace
}  // namespace tarumesa::platform::win

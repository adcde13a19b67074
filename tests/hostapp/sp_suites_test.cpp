// SP Blocks, SP Access and SP Plug-ins as a plug-in calls them: zero-filled
// blocks tracked by name, reallocation keeping content, the errors for blocks
// the host never gave; access counting; the plug-in file as a Windows path
// that must fit its 300-byte record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/sdk/sp_suites.h"
#include "platform/win/machine.h"
#include "tests/hostapp/test_support.h"

namespace hostapp::test {
namespace {

// Each test gets a fresh host with the fake already loaded.
class SPSuites : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    host_ = std::make_unique<Host>(HostVersion::V10);
    std::string error;
    plugin_ = host_->load(fakePath(), &error);
    ASSERT_NE(plugin_, nullptr) << error;
  }
  void TearDown() override {
    // The host is destroyed before the base class's TearDown runs.
    host_.reset();
    HostTest::TearDown();
  }
  std::unique_ptr<Host> host_;
  PluginRecord* plugin_ = nullptr;
};

TEST_F(SPSuites, BlocksAreZeroFilledTrackedByNameAndResizedWithTheirContent) {
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const SPBlocksSuite* blocks = acquire<SPBlocksSuite>(m, kSPBlocksSuite, 2);
    void* a = nullptr;
    void* b = nullptr;
    EXPECT_EQ(blocks->AllocateBlock(64, "settings", &a), kNoErr);
    // A zero-byte block is allowed and still gets an address of its own.
    EXPECT_EQ(blocks->AllocateBlock(0, "settings", &b), kNoErr);
    EXPECT_NE(a, b) << "an empty block still has an address of its own";
    const auto bytes = static_cast<unsigned char*>(a);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(bytes[i], 0);
    // A known pattern, so the resize can be checked for keeping the first 64 bytes.
    std::memset(a, 0x5A, 64);
    // Both blocks count under their shared name: settings 2.
    EXPECT_EQ(host_->blocks().liveByName(), (std::map<std::string, int>{{"settings", 2}}));

    void* grown = nullptr;
    // The resize also renames the block, so the counts become settings 1 and record 1.
    EXPECT_EQ(blocks->ReallocateBlock(a, 4096, "record", &grown), kNoErr);
    const auto grownBytes = static_cast<unsigned char*>(grown);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(grownBytes[i], 0x5A);
    size_t nonZero = 0;
    for (int i = 64; i < 4096; ++i) nonZero += grownBytes[i] != 0;
    EXPECT_EQ(nonZero, 0u) << "the grown part is zero-filled";
    EXPECT_EQ(host_->blocks().liveByName(), (std::map<std::string, int>{{"settings", 1}, {"record", 1}}));

    // What the host never gave, or took back already, is refused.
    void* out = &out;
    // out points at itself, an address the host never gave: the resize is refused and out is
    // cleared to null.
    EXPECT_EQ(blocks->ReallocateBlock(&out, 8, nullptr, &out), kBadParameterErr);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(blocks->FreeBlock(b), kNoErr);
    // A second free of the same block is refused; freeing null is accepted and does nothing.
    EXPECT_EQ(blocks->FreeBlock(b), kBadParameterErr);
    EXPECT_EQ(blocks->FreeBlock(nullptr), kNoErr);

    // Too large: out of memory, and a failed resize keeps the old block.
    EXPECT_EQ(blocks->AllocateBlock(kMaxBlockBytes + 1, "huge", &out), kOutOfMemoryErr);
    EXPECT_EQ(out, nullptr);
    // The failed resize leaves grown held at its old 4096 bytes.
    EXPECT_EQ(blocks->ReallocateBlock(grown, kMaxBlockBytes + 1, nullptr, &out), kOutOfMemoryErr);
    EXPECT_TRUE(host_->blocks().holds(grown));
    EXPECT_EQ(host_->blocks().sizeOf(grown), 4096u);

    EXPECT_EQ(blocks->FreeBlock(grown), kNoErr);
    // a became grown and b was freed, so freeing grown leaves no block live.
    EXPECT_EQ(host_->blocks().liveCount(), 0u);
    m.basic->ReleaseSuite(kSPBlocksSuite, 2);
    return kNoErr;
  });
}

TEST_F(SPSuites, AccessReferencesAreCountedPerPlugin) {
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    const SPAccessSuite* access = acquire<SPAccessSuite>(m, kSPAccessSuite, 3);
    AccessRef first = nullptr;
    AccessRef second = nullptr;
    EXPECT_EQ(access->AcquirePlugin(m.self, &first), kNoErr);
    EXPECT_EQ(access->AcquirePlugin(m.self, &second), kNoErr);
    EXPECT_EQ(plugin_->accessCount, 2);
    EXPECT_EQ(access->ReleasePlugin(first), kNoErr);
    EXPECT_EQ(access->ReleasePlugin(second), kNoErr);
    // After both releases the count is 0, so releasing first again is refused.
    EXPECT_EQ(access->ReleasePlugin(first), kBadParameterErr) << "no reference left";
    AccessRef none = first;
    // An address that is no plug-in is refused, and none is cleared to null.
    EXPECT_EQ(access->AcquirePlugin(reinterpret_cast<PluginRef>(&m), &none), kBadParameterErr);
    EXPECT_EQ(none, nullptr);
    // With the fault set, AcquirePlugin fails with kCantHappenErr and takes no reference, leaving
    // the count at 0.
    host_->faults().failAfter("SP Access Suite.AcquirePlugin", 1);
    EXPECT_EQ(access->AcquirePlugin(m.self, &none), kCantHappenErr);
    EXPECT_EQ(plugin_->accessCount, 0);
    m.basic->ReleaseSuite(kSPAccessSuite, 3);
    return kNoErr;
  });
}

TEST_F(SPSuites, PluginFileIsAWindowsPathThatMustFitItsRecord) {
  // A copy of the fake whose Windows path is exactly `length` characters long.
  auto copyWithPathLength = [&](size_t length) {
    const std::string step = "/" + std::string(100, 'd');
    const std::string file = "/p.aip";
    std::string folder = tempDir() + "/deep";
    while (winstub::toWindowsPath(folder + step + file).size() <= length) folder += step;
    // shortest is the path with a one-character last folder. That folder gets length - shortest +
    // 1 x's: if shortest is 290 for 299, ten x's give exactly 299.
    const size_t shortest = winstub::toWindowsPath(folder + "/x" + file).size();
    EXPECT_LE(shortest, length);
    folder += '/';
    folder.append(length - shortest + 1, 'x');
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(fakePath(), folder + file);
    EXPECT_EQ(winstub::toWindowsPath(folder + file).size(), length);
    return folder + file;
  };
  const struct {
    const char* name;
    size_t length;
    HostErr expected;
  } rows[] = {
      {"299 characters and the NUL fit", 299, kNoErr},
      {"300 characters do not", 300, kBadParameterErr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    PluginRecord* plugin = host_->load(copyWithPathLength(row.length), &error);
    ASSERT_NE(plugin, nullptr) << error;
    insideMessage(*host_, *plugin, [&](HostMessage& m) {
      const SPPluginsSuite* plugins = acquire<SPPluginsSuite>(m, kSPPluginsSuite, 4);
      PlatformFileSpec spec;
      // The record is prefilled with 'q', so success must terminate the string and failure must
      // write a NUL at the start.
      std::memset(spec.path, 'q', sizeof spec.path);
      EXPECT_EQ(plugins->GetPluginFileSpecification(m.self, &spec), row.expected);
      if (row.expected == kNoErr) {
        EXPECT_EQ(std::string(spec.path), winstub::toWindowsPath(plugin->path));
        // The Windows form starts on drive Z: and ends with the file name.
        EXPECT_TRUE(std::string(spec.path).starts_with("Z:\\")) << spec.path;
        EXPECT_TRUE(std::string(spec.path).ends_with("\\p.aip")) << spec.path;
      } else {
        EXPECT_EQ(spec.path[0], 0);
      }
      const char* name = nullptr;
      EXPECT_EQ(plugins->GetPluginName(m.self, &name), kNoErr);
      // The plug-in's name is the file's base name without its extension.
      EXPECT_STREQ(name, "p");
      m.basic->ReleaseSuite(kSPPluginsSuite, 4);
      return kNoErr;
    });
  }
}

}  // namespace
}  // namespace hostapp::test

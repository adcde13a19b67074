// SP Blocks Suite: zero-filled blocks kept by the host, tracked by debug name.
// Plug-ins keep their globals and settings records in such blocks, a few per
// plug-in; a hash map from address to block finds them.
#include "hostapp/suites/sp_blocks.h"

#include <cstdlib>
#include <cstring>

#include "hostapp/suites/suite_support.h"
#include "hostapp/suites/suites.h"
#include "platform/sdk/sp_suites.h"

namespace hostapp {

BlockStore::~BlockStore() {
  for (auto& entry : blocks_) std::free(entry.first);
}

void* BlockStore::allocate(size_t size, const char* debugName, const std::string& owner) {
  if (size > kMaxBlockBytes) return nullptr;
  // A block of 0 bytes still gets an address of its own.
  void* block = std::calloc(size == 0 ? 1 : size, 1);
  if (block == nullptr) return nullptr;
  blocks_[block] = Block{size, debugName ? debugName : "", owner};
  return block;
}

bool BlockStore::free(void* block) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return false;
  std::free(block);
  blocks_.erase(it);
  return true;
}

void* BlockStore::reallocate(void* block, size_t newSize, const char* debugName) {
  auto it = blocks_.find(block);
  if (it == blocks_.end() || newSize > kMaxBlockBytes) return nullptr;
  void* moved = std::realloc(block, newSize == 0 ? 1 : newSize);
  if (moved == nullptr) return nullptr;
  Block info = it->second;
  blocks_.erase(it);
  if (newSize > info.size) std::memset(static_cast<char*>(moved) + info.size, 0, newSize - info.size);
  info.size = newSize;
  if (debugName != nullptr) info.name = debugName;
  blocks_[moved] = info;
  return moved;
}

size_t BlockStore::sizeOf(const void* block) const {
  auto it = blocks_.find(const_cast<void*>(block));
  return it == blocks_.end() ? 0 : it->second.size;
}

std::map<std::string, int> BlockStore::liveByName() const {
  std::map<std::string, int> byName;
  for (const auto& entry : blocks_) ++byName[entry.second.name];
  return byName;
}

namespace {

HostErr allocateBlock(size_t size, const char* debugName, void** block) {
  if (block == nullptr) return kBadParameterErr;
  *block = nullptr;
  if (const HostErr error = enterSuite(kSPBlocksSuite ".AllocateBlock")) return error;
  Host& host = *Host::active();
  *block = host.blocks().allocate(size, debugName, host.caller() ? host.caller()->name : "");
  return *block ? kNoErr : kOutOfMemoryErr;
}

// Freeing null does nothing, as free() does; an unknown block is an error.
HostErr freeBlock(void* block) {
  if (const HostErr error = enterSuite(kSPBlocksSuite ".FreeBlock")) return error;
  if (block == nullptr) return kNoErr;
  return Host::active()->blocks().free(block) ? kNoErr : kBadParameterErr;
}

HostErr reallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
  if (newBlock == nullptr) return kBadParameterErr;
  *newBlock = nullptr;
  if (const HostErr error = enterSuite(kSPBlocksSuite ".ReallocateBlock")) return error;
  BlockStore& blocks = Host::active()->blocks();
  if (!blocks.holds(block)) return kBadParameterErr;
  *newBlock = blocks.reallocate(block, newSize, debugName);
  return *newBlock ? kNoErr : kOutOfMemoryErr;
}

const SPBlocksSuite kBlocksSuite = {allocateBlock, freeBlock, reallocateBlock};

}  // namespace

void provideBlocksSuite(SuiteRegistry& registry) { registry.provide(kSPBlocksSuite, 2, &kBlocksSuite); }

}  // namespace hostapp

// The host's memory blocks (SP Blocks Suite): zero-filled blocks the host owns
// and tracks by debug name, so tests can see what a plug-in left allocated.
// Blocks outlive the plug-in's library (a globals block survives Unload) and
// are freed with the host.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>

namespace hostapp {

// A 32-bit host never handed out more; larger requests answer out of memory.
constexpr size_t kMaxBlockBytes = size_t{1} << 30;

class BlockStore {
 public:
  BlockStore() = default;
  ~BlockStore();  // frees every block still live
  BlockStore(const BlockStore&) = delete;
  BlockStore& operator=(const BlockStore&) = delete;

  // Null when the size is over kMaxBlockBytes or memory is short.
  void* allocate(size_t size, const char* debugName, const std::string& owner);
  bool free(void* block);  // false for a block the store does not hold
  // The moved block, zero-filled past the old size; null (old block kept) on
  // failure. A null debugName keeps the old name.
  void* reallocate(void* block, size_t newSize, const char* debugName);

  bool holds(const void* block) const { return blocks_.count(const_cast<void*>(block)) != 0; }
  size_t sizeOf(const void* block) const;  // 0 for a block the store does not hold
  size_t liveCount() const { return blocks_.size(); }
  std::map<std::string, int> liveByName() const;  // debug name -> live blocks

 private:
  struct Block {
    size_t size;        // bytes asked for
    std::string name;   // debug name ("" when none given)
    std::string owner;  // plug-in that allocated it ("" for the host)
  };
  std::unordered_map<void*, Block> blocks_;
};

}  // namespace hostapp

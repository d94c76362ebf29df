// Instances of an indexed exchange structure parsed when they are asked
// for. An instance found stays where it is until `trim`, so a caller may
// hold references to several at once between two trims; the instances live
// in a pool and are parsed into again after a trim, so that their room is
// used anew and parsing seldom asks for memory.
#pragma once

#include "exchange.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace sxf::p21 {

class InstanceCache {
 public:
  explicit InstanceCache(const Index& index) : index_(index) {}

  // The instance of number `id`, nullptr when the file has none.
  const Instance* find(uint32_t id) {
    auto it = cache_.find(id);
    if (it != cache_.end()) return it->second;
    const Index::Entry* e = index_.find(id);
    if (!e) return nullptr;
    if (used_ == pool_.size()) pool_.push_back(std::make_unique<Instance>());
    Instance* inst = pool_[used_++].get();
    index_.parse(*e, *inst);
    cache_.emplace(id, inst);
    return inst;
  }

  // Forgets the instances found once more than `limit` are held; every
  // reference to them goes with it.
  void trim(size_t limit = 4096) {
    if (cache_.size() > limit) clear();
  }
  void clear() {
    cache_.clear();
    used_ = 0;
  }

 private:
  const Index& index_;
  std::unordered_map<uint32_t, Instance*> cache_;
  std::vector<std::unique_ptr<Instance>> pool_;
  size_t used_ = 0;
};

}  // namespace sxf::p21

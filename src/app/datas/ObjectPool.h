#pragma once
// A last-in-first-out pool of battle objects with a capacity. An object entering the pool is
// hidden and reset (`resert`); one returned to a full pool is detached instead
// (`myRemoveFromParent`) and not kept. Kept objects stay attached to their owner, hidden.
#include <cstddef>
#include <memory>
#include <vector>

namespace kx {

// T: a scene node class made without arguments, with `resert` and `myRemoveFromParent`.
template <class T>
class ObjectPool {
 public:
  static constexpr size_t kDefaultCapacity = 50;

  // `new` of the pool table.
  static std::shared_ptr<ObjectPool<T>> create(size_t capacity = kDefaultCapacity) {
    return std::make_shared<ObjectPool<T>>(capacity);
  }

  explicit ObjectPool(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // The newest kept object, shown again; a new unattached object when none is kept.
  std::shared_ptr<T> getTargetForPool() {
    if (pool.empty()) return std::make_shared<T>();
    std::shared_ptr<T> object = std::move(pool.back());
    pool.pop_back();
    object->setVisible(true);
    return object;
  }

  // Takes an object back: kept and reset while below capacity, detached otherwise.
  void pushPool(const std::shared_ptr<T>& object) {
    if (!object) return;
    if (pool.size() < capacity_) {
      object->setVisible(false);
      pool.push_back(object);
      object->resert();
    } else {
      object->myRemoveFromParent();
    }
  }

  size_t capacity() const { return capacity_; }
  size_t size() const { return pool.size(); }

  // The kept objects; the last is handed out first.
  std::vector<std::shared_ptr<T>> pool;

 private:
  size_t capacity_;
};

}  // namespace kx

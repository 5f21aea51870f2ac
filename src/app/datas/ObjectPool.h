#pragma once
// A last-in-first-out pool of battle objects with a capacity. An object entering the pool is
// hidden and reset (`resert`); one returned to a full pool is detached instead
// (`myRemoveFromParent`) and not kept. Kept objects stay attached to their owner, hidden.
//
// New objects take their memory from a store of freed blocks of their size when it has one: in a
// crowded fight the pool drops hundreds of objects a frame and makes as many anew.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace kx {

// Hands out blocks of one T at a time from the blocks given back (up to kKept of them, per
// thread); everything else goes to and from the heap.
template <class T>
struct RecyclingAllocator {
  using value_type = T;
  static constexpr size_t kKept = 4096;

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) {}

  T* allocate(size_t n) {
    Store* store = freed();
    if (n == 1 && store && !store->blocks.empty()) {
      void* block = store->blocks.back();
      store->blocks.pop_back();
      return static_cast<T*>(block);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    Store* store = freed();
    if (n == 1 && store && store->blocks.size() < kKept) {
      store->blocks.push_back(p);
      return;
    }
    ::operator delete(p);
  }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const { return true; }
  template <class U>
  bool operator!=(const RecyclingAllocator<U>&) const { return false; }

 private:
  struct Store {
    std::vector<void*> blocks;
    ~Store() {
      for (void* block : blocks) ::operator delete(block);
      gone() = true;
    }
  };
  // Objects that outlive the thread's store (a static owner's, at exit) go to the heap.
  static bool& gone() {
    static thread_local bool flag = false;
    return flag;
  }
  static Store* freed() {
    if (gone()) return nullptr;
    static thread_local Store store;
    return &store;
  }
};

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
    if (pool.empty()) return std::allocate_shared<T>(RecyclingAllocator<T>{});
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

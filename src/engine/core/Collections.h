/*
 * Keeps entries in a vector of optional slots, with a hash index from key to slot number and a
 * stack of freed slots. Enumeration walks the slots in number order and skips the empty ones, so
 * the order never depends on the hash. Dictionary and HashSet are thin wrappers that look a key up
 * before they insert, because the table itself does not reject duplicates. An addition may move
 * the slots, so pointers and references to entries should not be kept across one.
 */
#pragma once
// Dictionary and HashSet that enumerate in the original runtime's order: insertion order, except that a
// removal frees its slot and the next addition reuses the most recently freed slot. Game code depends on
// this order (saved maps, lists built from dictionaries).
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// Slots with a free list (last freed, first reused) and a key index.
template <class Key, class Entry, class Hash, class KeyOf>
class SlotTable {
 public:
  // Holds a slot number rather than an entry's address. Removing the current entry therefore still
  // allows ++, though the iterator must not be dereferenced before that.
  template <bool Const>
  class Iterator {
   public:
    using Slots =
        std::conditional_t<Const, const std::vector<std::optional<Entry>>, std::vector<std::optional<Entry>>>;
    using value_type = Entry;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;

    Iterator(Slots* slots, size_t index) : slots_(slots), index_(index) { skipFree(); }
    reference operator*() const { return *(*slots_)[index_]; }
    pointer operator->() const { return &*(*slots_)[index_]; }
    Iterator& operator++() {
      ++index_;
      skipFree();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    // Only the slot numbers are compared, so both iterators must come from the same table.
    bool operator==(const Iterator& o) const { return index_ == o.index_; }

   private:
    // Keeps the rule that an iterator rests on a filled slot or at the slot count, which is what
    // end() holds.
    void skipFree() {
      while (index_ < slots_->size() && !(*slots_)[index_]) ++index_;
    }
    Slots* slots_;
    size_t index_;
  };

  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  // The index counts live entries only; slots_ also includes the freed ones.
  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }

  Entry* find(const Key& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &*slots_[it->second];
  }
  const Entry* find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &*slots_[it->second];
  }

  // Stores a new entry whose key is not present yet.
  template <class... Args>
  Entry& insertNew(Args&&... args) {
    size_t slot;
    // Add a, b, c, then remove a and b: free_ is [0, 1]. The next addition, d, takes slot 1 and
    // then e takes slot 0, so the walk gives e, d, c.
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(std::forward<Args>(args)...);
    } else {
      slot = slots_.size();
      slots_.emplace_back(std::in_place, std::forward<Args>(args)...);
    }
    // emplace ignores a key that is already indexed, which would leave this slot enumerated but
    // out of reach of find and erase. Hence the precondition.
    index_.emplace(KeyOf{}(*slots_[slot]), slot);
    return *slots_[slot];
  }

  bool erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t slot = it->second;
    index_.erase(it);
    // The slot is emptied but stays in the vector, so the numbers stored for other keys remain
    // right.
    slots_[slot].reset();
    free_.push_back(slot);
    return true;
  }

  void clear() {
    slots_.clear();
    // Old free numbers would point past the emptied vector; without them, filling starts again at
    // slot 0.
    free_.clear();
    index_.clear();
  }

 private:
  // The slot count equals the live entries plus the free slots: three additions and one removal
  // leave 3 = 2 + 1.
  std::vector<std::optional<Entry>> slots_;
  std::vector<size_t> free_;
  std::unordered_map<Key, size_t, Hash> index_;
};

// Tells the table where an entry keeps its key: the first half of a dictionary's pair.
struct FirstOf {
  template <class P>
  const auto& operator()(const P& p) const {
    return p.first;
  }
};
// For a set the entry is its own key.
struct Itself {
  template <class T>
  const T& operator()(const T& t) const {
    return t;
  }
};

}  // namespace detail

template <class K, class V, class Hash = std::hash<K>>
class Dictionary {
  using Table = detail::SlotTable<K, std::pair<const K, V>, Hash, detail::FirstOf>;

 public:
  using iterator = typename Table::iterator;
  using const_iterator = typename Table::const_iterator;

  Dictionary() = default;
  // Goes through add, so a key repeated in the list throws.
  Dictionary(std::initializer_list<std::pair<K, V>> items) {
    for (const auto& [k, v] : items) add(k, v);
  }

  // Add: a key that is present already throws std::invalid_argument, as in the original.
  void add(const K& key, V value) {
    if (!tryAdd(key, std::move(value)))
      throw std::invalid_argument("An item with the same key has already been added.");
  }
  bool tryAdd(const K& key, V value) {
    // The stored value stays as it was when the key is present.
    if (table_.find(key)) return false;
    table_.insertNew(key, std::move(value));
    return true;
  }
  // The indexer's write: replaces in place (order kept) or adds.
  V& set(const K& key, V value) {
    // Assigning to the existing entry keeps its slot, and so its place in the order.
    if (auto* e = table_.find(key)) return e->second = std::move(value);
    return table_.insertNew(key, std::move(value)).second;
  }
  // The indexer's read: a missing key throws std::out_of_range.
  V& at(const K& key) {
    if (auto* e = table_.find(key)) return e->second;
    throw std::out_of_range("The given key was not present in the dictionary.");
  }
  const V& at(const K& key) const {
    if (auto* e = table_.find(key)) return e->second;
    throw std::out_of_range("The given key was not present in the dictionary.");
  }
  // Null for a missing key. The pointer holds until the entry is removed or an addition moves the
  // slots.
  V* tryGet(const K& key) {
    auto* e = table_.find(key);
    return e ? &e->second : nullptr;
  }
  const V* tryGet(const K& key) const {
    auto* e = table_.find(key);
    return e ? &e->second : nullptr;
  }
  bool tryGet(const K& key, V& out) const {
    auto* v = tryGet(key);
    // On a missing key the caller's variable is left untouched.
    if (v) out = *v;
    return v != nullptr;
  }
  bool containsKey(const K& key) const { return table_.find(key) != nullptr; }
  bool remove(const K& key) { return table_.erase(key); }
  void clear() { table_.clear(); }
  size_t count() const { return table_.size(); }
  size_t size() const { return table_.size(); }
  bool empty() const { return table_.empty(); }

  // A copy in enumeration order, so the dictionary can be changed while the caller walks the
  // result.
  std::vector<K> keys() const {
    std::vector<K> out;
    for (const auto& e : table_) out.push_back(e.first);
    return out;
  }
  std::vector<V> values() const {
    std::vector<V> out;
    for (const auto& e : table_) out.push_back(e.second);
    return out;
  }

  iterator begin() { return table_.begin(); }
  iterator end() { return table_.end(); }
  const_iterator begin() const { return table_.begin(); }
  const_iterator end() const { return table_.end(); }

 private:
  Table table_;
};

// Iteration is const only: an entry changed in place would still be indexed under its old value.
template <class T, class Hash = std::hash<T>>
class HashSet {
  using Table = detail::SlotTable<T, T, Hash, detail::Itself>;

 public:
  using const_iterator = typename Table::const_iterator;
  using iterator = const_iterator;

  HashSet() = default;
  // Unlike Dictionary's list, repeated items are dropped silently and the first keeps its place.
  HashSet(std::initializer_list<T> items) {
    for (const auto& t : items) add(t);
  }

  bool add(const T& value) {
    if (table_.find(value)) return false;
    table_.insertNew(value);
    return true;
  }
  bool contains(const T& value) const { return table_.find(value) != nullptr; }
  bool remove(const T& value) { return table_.erase(value); }
  void clear() { table_.clear(); }
  size_t count() const { return table_.size(); }
  size_t size() const { return table_.size(); }
  bool empty() const { return table_.empty(); }

  const_iterator begin() const { return table_.begin(); }
  const_iterator end() const { return table_.end(); }

 private:
  Table table_;
};

}  // namespace engine

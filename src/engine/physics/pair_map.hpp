/*
 * Values sit densely in entries_, while slots_ is an open-addressed table of indices into it, with
 * -1 for a free slot. find() and insert() probe linearly from the key's hash, and insert() keeps
 * at least half the slots free, so a probe always ends. Single entries can't be removed, and a
 * later insert() may move values that earlier pointers refer to.
 */
#pragma once
// A small flat hash map from 64-bit pair keys to values, for the contact scan.
// Entries stay in insertion order (iteration is deterministic); clear() keeps
// the memory, so a warmed-up map allocates nothing per step.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

template <class V>
class PairMap {
public:
    struct Entry {
        std::uint64_t key;
        V value;
    };

    V* find(std::uint64_t key) {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            const std::int32_t s = slots_[i];
            if (s < 0) return nullptr;
            if (entries_[std::size_t(s)].key == key) return &entries_[std::size_t(s)].value;
        }
    }

    // The value for key, default-made when new (inserted tells which).
    V& insert(std::uint64_t key, bool& inserted) {
        // Must come before the mask is taken. With 64 slots, 32 entries fit; the 33rd gives 66 >
        // 64 and doubles the table.
        if ((entries_.size() + 1) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            const std::int32_t s = slots_[i];
            if (s < 0) {
                slots_[i] = std::int32_t(entries_.size());
                entries_.push_back({key, V{}});
                inserted = true;
                return entries_.back().value;
            }
            if (entries_[std::size_t(s)].key == key) {
                inserted = false;
                return entries_[std::size_t(s)].value;
            }
        }
    }

    void clear() {
        // No entries means the slots are all -1 already.
        if (entries_.empty()) return;
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), -1);
    }

    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    void swap(PairMap& o) {
        entries_.swap(o.entries_);
        slots_.swap(o.slots_);
    }

private:
    // The product's low bits depend only on the key's low bits, so the shift brings down bits that
    // both ids influence.
    static std::size_t hash(std::uint64_t k) { return std::size_t((k * 0x9E3779B97F4A7C15ull) >> 32); }

    void grow() {
        // The size stays a power of two, which the masks need.
        const std::size_t n = slots_.empty() ? 64 : slots_.size() * 2;
        slots_.assign(n, -1);
        const std::size_t mask = n - 1;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t i = hash(entries_[e].key) & mask;
            while (slots_[i] >= 0) i = (i + 1) & mask;
            slots_[i] = std::int32_t(e);
        }
        // Matches the half-full limit, so entries_ need not reallocate before the next grow().
        entries_.reserve(n / 2);
    }

    std::vector<Entry> entries_;
    std::vector<std::int32_t> slots_;
};

// Callers pass the smaller id first so both orders share a key: 3 and 7 give 3 * 2^32 + 7.
inline std::uint64_t pairKey(std::uint32_t lo, std::uint32_t hi) { return (std::uint64_t(lo) << 32) | hi; }

}  // namespace engine::physics_detail

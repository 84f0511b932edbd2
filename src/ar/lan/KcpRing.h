#pragma once

#include <cstddef>
#include <iterator>
#include <memory_resource>
#include <new>
#include <utility>

namespace game {

// A double-ended queue in one array of a power-of-two size, for the engine's segment queues: segments join
// at the back and leave at the front for every message, and a deque would allocate and free a block for
// every few of them. The array keeps its room while in use; a queue that empties lets an array of more than
// kKeptRoom slots go, so a burst does not hold its memory for good. Growing moves the elements, so pointers
// and references to them last only until the next emplace_back.
template <typename T>
class KcpRing {
public:
    static constexpr size_t kKeptRoom = 256;

    template <typename Ring, typename Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(Ring* ring, size_t index) : ring_(ring), index_(index) {}
        reference operator*() const { return (*ring_)[index_]; }
        pointer operator->() const { return &(*ring_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        Ring* ring_ = nullptr;
        size_t index_ = 0;
    };
    using iterator = Iterator<KcpRing, T>;
    using const_iterator = Iterator<const KcpRing, const T>;

    explicit KcpRing(std::pmr::memory_resource* memory) : memory_(memory) {}
    KcpRing(const KcpRing&) = delete;
    KcpRing& operator=(const KcpRing&) = delete;
    ~KcpRing() {
        clear();
        Release();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t index) { return slots_[(head_ + index) & mask_]; }
    const T& operator[](size_t index) const { return slots_[(head_ + index) & mask_]; }
    T& front() { return slots_[head_]; }
    const T& front() const { return slots_[head_]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    // At the element at `index`, for a part of the ring.
    iterator at(size_t index) { return {this, index}; }
    const_iterator at(size_t index) const { return {this, index}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity()) Grow();
        T* slot = &slots_[(head_ + size_) & mask_];
        ::new (static_cast<void*>(slot)) T(std::forward<Args>(args)...);
        ++size_;
        return *slot;
    }

    void pop_front() {
        slots_[head_].~T();
        head_ = (head_ + 1) & mask_;
        if (--size_ == 0) Emptied();
    }

    void clear() {
        while (size_ > 0) {
            slots_[head_].~T();
            head_ = (head_ + 1) & mask_;
            --size_;
        }
        Emptied();
    }

private:
    size_t capacity() const { return slots_ == nullptr ? 0 : mask_ + 1; }

    void Grow() {
        const size_t room = capacity() == 0 ? 16 : capacity() * 2;
        T* slots = static_cast<T*>(memory_->allocate(room * sizeof(T), alignof(T)));
        for (size_t i = 0; i < size_; ++i) {
            T& from = (*this)[i];
            ::new (static_cast<void*>(slots + i)) T(std::move(from));
            from.~T();
        }
        Release();
        slots_ = slots;
        mask_ = room - 1;
        head_ = 0;
    }

    void Emptied() {
        head_ = 0;
        if (capacity() > kKeptRoom) Release();
    }

    void Release() {
        if (slots_ != nullptr) memory_->deallocate(slots_, capacity() * sizeof(T), alignof(T));
        slots_ = nullptr;
        mask_ = 0;
    }

    std::pmr::memory_resource* memory_;
    T* slots_ = nullptr;
    size_t mask_ = 0;
    size_t head_ = 0;
    size_t size_ = 0;
};

}  // namespace game

// IndexList: the vertex numbers of one polygon. Up to kInline numbers live inside the list
// itself, so the polygons of a mesh (at most six corners from marching cubes, four from
// marching tetrahedra and the parametric grid) take no heap allocation each; a longer list
// (a piece made by the cut, a row of a graph file) moves to the heap. It offers the parts of
// std::vector<int32_t> that the readers of polygons use, and converts from such a vector.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace velmora::mesh {

class IndexList {
 public:
  using value_type = int32_t;
  using size_type = std::size_t;
  using reference = int32_t&;
  using const_reference = const int32_t&;
  using iterator = int32_t*;
  using const_iterator = const int32_t*;

  static constexpr std::size_t kInline = 6;

  IndexList() = default;
  IndexList(std::initializer_list<int32_t> values) { Assign(values.begin(), values.size()); }
  IndexList(const std::vector<int32_t>& values) { Assign(values.data(), values.size()); }
  IndexList(const IndexList& other) { Assign(other.data(), other.size()); }
  IndexList(IndexList&& other) noexcept { Take(other); }
  ~IndexList() { Release(); }

  IndexList& operator=(const IndexList& other) {
    if (this != &other) Assign(other.data(), other.size());
    return *this;
  }
  IndexList& operator=(IndexList&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  IndexList& operator=(std::initializer_list<int32_t> values) {
    Assign(values.begin(), values.size());
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }

  int32_t* data() { return OnHeap() ? heap_ : inline_; }
  const int32_t* data() const { return OnHeap() ? heap_ : inline_; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  int32_t& operator[](std::size_t n) { return data()[n]; }
  const int32_t& operator[](std::size_t n) const { return data()[n]; }

  void push_back(int32_t v) {
    if (size_ == capacity_) reserve(static_cast<std::size_t>(capacity_) * 2);
    data()[size_++] = v;
  }
  // New elements are 0, as in a vector.
  void resize(std::size_t n) {
    reserve(n);
    if (n > size_) std::fill(data() + size_, data() + n, 0);
    size_ = static_cast<uint32_t>(n);
  }
  void clear() { size_ = 0; }
  // Room for n numbers; the numbers held are kept.
  void reserve(std::size_t n) {
    if (n <= capacity_) return;
    if (n > UINT32_MAX) throw std::length_error("IndexList too long");
    int32_t* grown = new int32_t[n];
    std::copy(begin(), end(), grown);
    const uint32_t kept = size_;
    Release();
    heap_ = grown;
    size_ = kept;
    capacity_ = static_cast<uint32_t>(n);
  }

  friend bool operator==(const IndexList& a, const IndexList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool OnHeap() const { return capacity_ > kInline; }

  void Assign(const int32_t* values, std::size_t n) {
    size_ = 0;
    reserve(n);
    std::copy(values, values + n, data());
    size_ = static_cast<uint32_t>(n);
  }

  // Frees the heap block, if any; the list is then empty and inline.
  void Release() {
    if (OnHeap()) delete[] heap_;
    size_ = 0;
    capacity_ = kInline;
  }

  // Moves the numbers of `other`, which is left empty; this list holds no heap block.
  void Take(IndexList& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (other.OnHeap()) {
      heap_ = other.heap_;
    } else {
      std::copy(other.inline_, other.inline_ + other.size_, inline_);
    }
    other.size_ = 0;
    other.capacity_ = kInline;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
  union {
    int32_t inline_[kInline];
    int32_t* heap_;
  };
};

}  // namespace velmora::mesh

#pragma once
// Arrays of the engine indexed as the engine numbers things: node positions, element rows and
// equations from 1. Indexes are checked by assert only (debug builds); the engine validates
// its degree-of-freedom numbers where it forms them, so that a bad model fails with
// FundaraError instead of reaching outside an array.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fundara {

// A vector indexed 1..Size().
template <typename T>
class Array1 {
public:
    Array1() = default;
    explicit Array1(std::int32_t n, const T& fill = T()) { Assign(n, fill); }

    void Assign(std::int32_t n, const T& fill = T()) {
        v_.assign(n > 0 ? static_cast<std::size_t>(n) : 0, fill);
    }
    void Clear() { v_.clear(); }
    std::int32_t Size() const { return static_cast<std::int32_t>(v_.size()); }
    bool Empty() const { return v_.empty(); }

    T& operator()(std::int32_t i) {
        assert(i >= 1 && i <= Size());
        return v_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(std::int32_t i) const {
        assert(i >= 1 && i <= Size());
        return v_[static_cast<std::size_t>(i - 1)];
    }

    // Storage order is index order; for loops that need no index.
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    const T& Last() const { return v_.back(); }
    const std::vector<T>& Values() const { return v_; }
    std::vector<T>& Values() { return v_; }

private:
    std::vector<T> v_;
};

// The upper band of a symmetric N x N matrix: entries K(r, c) with 0 <= c - r < NB, stored
// row by row (the NB entries of row r from its diagonal on lie together).
class BandMatrix {
public:
    // Every entry 0. Rows near the end keep room for the entries beyond N, which stay unused.
    void Shape(std::int32_t N, std::int32_t NB) {
        N_ = N;
        NB_ = NB;
        a_.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(NB), 0.0);
    }
    std::int32_t N() const { return N_; }
    std::int32_t NB() const { return NB_; }

    // The position of K(r, c) in Data().
    std::size_t Index(std::int32_t r, std::int32_t c) const {
        assert(r >= 1 && c <= N_ && c - r >= 0 && c - r < NB_);
        return static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(NB_) +
               static_cast<std::size_t>(c - r);
    }
    double& operator()(std::int32_t r, std::int32_t c) { return a_[Index(r, c)]; }
    double operator()(std::int32_t r, std::int32_t c) const { return a_[Index(r, c)]; }

    // Row r from its diagonal: Row(r)[d] is K(r, r + d), d = 0 .. NB - 1.
    double* Row(std::int32_t r) {
        assert(r >= 1 && r <= N_);
        return a_.data() + static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(NB_);
    }
    const double* Row(std::int32_t r) const {
        assert(r >= 1 && r <= N_);
        return a_.data() + static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(NB_);
    }
    std::vector<double>& Data() { return a_; }
    const std::vector<double>& Data() const { return a_; }

private:
    std::int32_t N_ = 0, NB_ = 0;
    std::vector<double> a_;
};

}  // namespace fundara

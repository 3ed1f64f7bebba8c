// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/countedorder.h"

// Not on Windows, where GCC does not keep the stack aligned for 256-bit
// vectors that it sets aside there.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#include <immintrin.h>
#define PLUMDECK_COUNT_WITH_AVX2 1
#endif

namespace {

// Each count is a place; names with equal numbers share a count and take the
// places from it on, one after the other.
class Places {
public:
    explicit Places(std::uint32_t* order) : m_order(order) {}
    void Take(std::uint32_t smaller, std::size_t position) {
        const std::uint8_t before = m_sharing[smaller]++;
        m_shared |= std::uint64_t{before != 0} << smaller;
        m_order[smaller + before] = static_cast<std::uint32_t>(position);
    }
    // The counts from which two or more names took places.
    std::uint64_t Shared() const { return m_shared; }

private:
    std::uint32_t* m_order;
    std::uint8_t m_sharing[kCountedMax] = {};
    std::uint64_t m_shared = 0;
};

#ifdef PLUMDECK_COUNT_WITH_AVX2
// Four comparisons an instruction. The vectors compare signed numbers, so
// every number is moved down by half the range first, which keeps their
// order.
[[gnu::target("avx2")]] std::uint64_t CountedOrderAvx2(const std::uint64_t* numbers, std::size_t n,
                                                       std::uint32_t* order) {
    const std::size_t padded = (n + 3) / 4 * 4;
    alignas(32) long long shifted[kCountedMax];
    for (std::size_t k = 0; k < padded; ++k) {
        shifted[k] = static_cast<long long>(numbers[k] ^ (std::uint64_t{1} << 63));
    }
    Places places(order);
    for (std::size_t i = 0; i < n; ++i) {
        const __m256i mine = _mm256_set1_epi64x(shifted[i]);
        __m256i smaller = _mm256_setzero_si256();
        for (std::size_t j = 0; j < padded; j += 4) {
            const __m256i other = _mm256_load_si256(reinterpret_cast<const __m256i*>(shifted + j));
            // All ones (minus one) where the other number is smaller.
            smaller = _mm256_sub_epi64(smaller, _mm256_cmpgt_epi64(mine, other));
        }
        const __m128i halves =
            _mm_add_epi64(_mm256_castsi256_si128(smaller), _mm256_extracti128_si256(smaller, 1));
        const auto count = static_cast<std::uint32_t>(
            _mm_cvtsi128_si64(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves))));
        places.Take(count, i);
    }
    return places.Shared();
}
#endif

} // namespace

std::uint64_t CountedOrderPortable(const std::uint64_t* numbers, std::size_t n,
                                   std::uint32_t* order) {
    Places places(order);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t mine = numbers[i];
        // Four counts, so that the additions do not wait on one another.
        std::uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
        for (std::size_t j = 0; j < n; j += 4) {
            c0 += numbers[j] < mine ? 1u : 0u;
            c1 += numbers[j + 1] < mine ? 1u : 0u;
            c2 += numbers[j + 2] < mine ? 1u : 0u;
            c3 += numbers[j + 3] < mine ? 1u : 0u;
        }
        places.Take(c0 + c1 + c2 + c3, i);
    }
    return places.Shared();
}

std::uint64_t CountedOrder(const std::uint64_t* numbers, std::size_t n, std::uint32_t* order) {
#ifdef PLUMDECK_COUNT_WITH_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        return CountedOrderAvx2(numbers, n, order);
    }
#endif
    return CountedOrderPortable(numbers, n, order);
}

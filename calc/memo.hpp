// SPDX-License-Identifier: MIT
// Results that depend on the sizes alone, kept from one calculation to the
// next: a keystroke in the volume flow changes the velocities, the pressure
// loss and the self-noise, but not the attenuation, the prices or the
// masses.
//
// Reuse must give bit for bit what the calculation would give, faults
// included. A result is therefore kept only when its calculation raised no
// fault flag, and reused only while no fault flag is raised: a raised flag
// would end the calculation at its first check, which a kept value cannot
// repeat. The inputs are compared bit for bit (0 and -0 are different
// inputs to a calculation that divides by them).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "numeric.hpp"

namespace calc {

// Keeps the values of the last `Ways` different inputs (a proposal row
// meets a handful of catalogue sizes as the flow goes up and down).
template <std::size_t KeySize, class Value, std::size_t Ways = 1>
class Memo {
public:
    using Key = std::array<double, KeySize>;

    // The kept value for these inputs, or nullptr.
    const Value* find(const Key& key) const {
        if (fp_faults_raised()) return nullptr;
        for (const Entry& e : entries_)
            if (e.valid && std::memcmp(key.data(), e.key.data(), sizeof(Key)) == 0) return &e.value;
        return nullptr;
    }
    // Keeps the value just computed for these inputs, unless the
    // calculation left a fault flag raised; the oldest entry gives way.
    void keep(const Key& key, const Value& value) {
        if (fp_faults_raised()) return;
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % Ways;
        e.valid = true;
        e.key = key;
        e.value = value;
    }

private:
    struct Entry {
        bool valid = false;
        Key key{};
        Value value{};
    };
    std::array<Entry, Ways> entries_{};
    std::size_t next_ = 0;
};

// Runs `compute` (which writes its results into a record) unless the memo
// holds them for `key`; `read` takes the results from the record, `write`
// puts kept ones back.
template <std::size_t KeySize, class Value, std::size_t Ways, class Compute, class Read, class Write>
void memoized(Memo<KeySize, Value, Ways>& memo, const typename Memo<KeySize, Value, Ways>::Key& key, Compute&& compute,
              Read&& read, Write&& write) {
    if (const Value* kept = memo.find(key)) {
        write(*kept);
        return;
    }
    compute();
    memo.keep(key, read());
}

// The same for results that are double fields of a record.
template <std::size_t KeySize, std::size_t N, std::size_t Ways, class Compute>
void memoized_fields(Memo<KeySize, std::array<double, N>, Ways>& memo,
                     const typename Memo<KeySize, std::array<double, N>, Ways>::Key& key, Compute&& compute,
                     const std::array<double*, N>& fields) {
    memoized(
        memo, key, compute,
        [&] {
            std::array<double, N> v{};
            for (std::size_t i = 0; i < N; ++i) v[i] = *fields[i];
            return v;
        },
        [&](const std::array<double, N>& kept) {
            for (std::size_t i = 0; i < N; ++i) *fields[i] = kept[i];
        });
}

}  // namespace calc

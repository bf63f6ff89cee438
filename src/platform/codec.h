#pragma once
// Little-endian encoding of the members of fixed-layout records, and fixed-width single-byte text.
// Records are built member by member through these; no struct is ever written to disk as it lies.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace pelvane::codec {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

// On a little-endian machine the bytes are the value's own, copied whole: the compiler does not merge
// the byte-by-byte form into one load or store, and records are decoded by the thousand.
inline constexpr bool kLittleEndian = std::endian::native == std::endian::little;

inline void putU16(Bytes b, std::size_t off, std::uint16_t v) {
    if constexpr (kLittleEndian) {
        std::memcpy(&b[off], &v, sizeof v);
    } else {
        b[off] = static_cast<std::uint8_t>(v);
        b[off + 1] = static_cast<std::uint8_t>(v >> 8);
    }
}
inline void putU32(Bytes b, std::size_t off, std::uint32_t v) {
    if constexpr (kLittleEndian) {
        std::memcpy(&b[off], &v, sizeof v);
    } else {
        for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
inline std::uint16_t getU16(ConstBytes b, std::size_t off) {
    if constexpr (kLittleEndian) {
        std::uint16_t v;
        std::memcpy(&v, &b[off], sizeof v);
        return v;
    } else {
        return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
    }
}
inline std::uint32_t getU32(ConstBytes b, std::size_t off) {
    std::uint32_t v = 0;
    if constexpr (kLittleEndian) {
        std::memcpy(&v, &b[off], sizeof v);
    } else {
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[off + i]) << (8 * i);
    }
    return v;
}

inline void putI16(Bytes b, std::size_t off, std::int16_t v) {
    putU16(b, off, static_cast<std::uint16_t>(v));
}
inline void putI32(Bytes b, std::size_t off, std::int32_t v) {
    putU32(b, off, static_cast<std::uint32_t>(v));
}
inline void putF32(Bytes b, std::size_t off, float v) {
    putU32(b, off, std::bit_cast<std::uint32_t>(v));
}
inline std::int16_t getI16(ConstBytes b, std::size_t off) {
    return static_cast<std::int16_t>(getU16(b, off));
}
inline std::int32_t getI32(ConstBytes b, std::size_t off) {
    return static_cast<std::int32_t>(getU32(b, off));
}
inline float getF32(ConstBytes b, std::size_t off) {
    return std::bit_cast<float>(getU32(b, off));
}

// Latin-1 bytes to UTF-8 and back; a character outside Latin-1 becomes "?".
std::string latin1ToUtf8(std::string_view latin1);
std::string utf8ToLatin1(std::string_view utf8);

// A fixed-width text member, held as the bytes the file holds (Latin-1). A fresh one is all zero bytes,
// as a record never written by the program is; assigning a text pads it with blanks to its width.
template <std::size_t N>
struct FixedText {
    std::array<char, N> bytes{};

    static FixedText of(std::string_view utf8) {
        FixedText t;
        t.assign(utf8);
        return t;
    }
    void assign(std::string_view utf8) {
        std::string raw = utf8ToLatin1(utf8);
        bytes.fill(' ');
        for (std::size_t i = 0; i < N && i < raw.size(); ++i) bytes[i] = raw[i];
    }
    // The whole width, blanks and zero bytes included, as UTF-8.
    std::string text() const { return latin1ToUtf8(std::string_view(bytes.data(), N)); }
    // Without trailing blanks and zero bytes, and without leading blanks.
    std::string trimmed() const {
        std::string_view v(bytes.data(), N);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.remove_suffix(1);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        return latin1ToUtf8(v);
    }
    bool isZero() const {
        for (char c : bytes)
            if (c != '\0') return false;
        return true;
    }
    void put(Bytes b, std::size_t off) const {
        for (std::size_t i = 0; i < N; ++i) b[off + i] = static_cast<std::uint8_t>(bytes[i]);
    }
    static FixedText get(ConstBytes b, std::size_t off) {
        FixedText t;
        for (std::size_t i = 0; i < N; ++i) t.bytes[i] = static_cast<char>(b[off + i]);
        return t;
    }
    friend bool operator==(const FixedText&, const FixedText&) = default;
};

}  // namespace pelvane::codec

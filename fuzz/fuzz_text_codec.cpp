// The Latin-1 / UTF-8 conversion on arbitrary bytes: every Latin-1 text survives the round trip, and
// whatever UTF-8 (valid or not) comes in, the Latin-1 side is never longer than its input and turns back
// into valid UTF-8.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/codec.h"

using namespace pelvane::codec;

namespace {

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kShortest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as a Latin-1 text: UTF-8 and back gives the same bytes.
    std::string utf8 = latin1ToUtf8(bytes);
    if (!validUtf8(utf8) || utf8ToLatin1(utf8) != bytes) std::abort();

    // The bytes as (possibly broken) UTF-8: one Latin-1 byte at most per input byte, and the result
    // goes back to valid UTF-8.
    std::string latin1 = utf8ToLatin1(bytes);
    if (latin1.size() > bytes.size() || !validUtf8(latin1ToUtf8(latin1))) std::abort();
    // Valid UTF-8 made only of Latin-1 characters comes back unchanged.
    if (validUtf8(bytes) && latin1.find('?') == std::string::npos && latin1ToUtf8(latin1) != bytes)
        std::abort();

    // A fixed-width member keeps what fits of the Latin-1 text and pads the rest with blanks.
    FixedText<8> text = FixedText<8>::of(bytes);
    std::string padded = latin1.substr(0, 8);
    padded.resize(8, ' ');
    if (std::string_view(text.bytes.data(), 8) != padded || text.text() != latin1ToUtf8(padded)) std::abort();
    return 0;
}

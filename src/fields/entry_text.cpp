#include "fields/entry_text.h"

#include "platform/codec.h"

namespace pelvane {

std::string trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string upperLatin1(std::string_view utf8) {
    std::string raw = codec::utf8ToLatin1(utf8);
    for (char& ch : raw) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 32);
        // à..þ but ÷: their capitals lie 32 below; ß and ÿ have none in Latin-1.
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            ch = static_cast<char>(c - 32);
    }
    return codec::latin1ToUtf8(raw);
}

}  // namespace pelvane

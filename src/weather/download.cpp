#include "weather/download.h"

#include <cstdint>
#include <vector>

namespace pelvane {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

// Digits only, no more than the places given, at most `most`.
bool smallNumber(std::string_view s, std::size_t places, long most, long least) {
    if (!allDigits(s) || s.size() > places) return false;
    long v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v >= least && v <= most;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    auto labels = split(host, '.');
    bool numeric = true;
    for (std::string_view label : labels) {
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!isAlnum(c) && c != '-') return false;
        numeric = numeric && allDigits(label);
    }
    // A name of digits only is an IPv4 address, which has four parts of 0..255.
    if (numeric) {
        if (labels.size() != 4) return false;
        for (std::string_view label : labels)
            if (!smallNumber(label, 3, 255, 0)) return false;
    }
    return true;
}

bool isBracketedIpv6(std::string_view host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']' || host.size() > 47) return false;
    std::string_view inner = host.substr(1, host.size() - 2);
    int colons = 0;
    for (char c : inner) {
        if (c == ':')
            ++colons;
        else if (!isHex(c) && c != '.')
            return false;
    }
    return colons >= 2;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool isNetworkHost(std::string_view text) {
    text = trimBlanks(text);
    std::string_view host = text, port;
    if (!text.empty() && text.front() == '[') {
        std::size_t close = text.find(']');
        if (close == std::string_view::npos) return false;
        host = text.substr(0, close + 1);
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
        if (!isBracketedIpv6(host)) return false;
    } else {
        std::size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (!isHostName(host)) return false;
    }
    return port.empty() || smallNumber(port, 5, 65535, 1);
}

std::optional<std::string> downloadUrlBaseFor(std::string_view hostText) {
    if (!isNetworkHost(hostText)) return std::nullopt;
    return "http://" + std::string(trimBlanks(hostText)) + kDownloadPath;
}

bool isDownloadUrlBase(std::string_view base) {
    constexpr std::string_view scheme = "http://";
    constexpr std::string_view path = kDownloadPath;
    if (base.size() <= scheme.size() + path.size() || !base.starts_with(scheme) || !base.ends_with(path))
        return false;
    std::string_view host = base.substr(scheme.size(), base.size() - scheme.size() - path.size());
    // The host as downloadUrlBaseFor writes it: no blanks around it.
    return host == trimBlanks(host) && isNetworkHost(host);
}

bool isTwoDigits(std::string_view text) {
    return text.size() == 2 && isDigit(text[0]) && isDigit(text[1]);
}

std::string downloadFileName(std::string_view stationNumber, std::string_view year2) {
    return std::string(stationNumber) + std::string(year2) + "rd.txt";
}

std::optional<std::string> downloadUrl(std::string_view base, std::string_view stationNumber,
                                       std::string_view year2) {
    if (!isDownloadUrlBase(base) || !isTwoDigits(stationNumber) || !isTwoDigits(year2)) return std::nullopt;
    return std::string(base) + downloadFileName(stationNumber, year2);
}

void RawFileBuilder::add(std::string_view chunk) {
    for (char c : chunk) {
        auto b = static_cast<std::uint8_t>(c);
        if (b < 32) {
            if (!inRun) {
                out.push_back('\r');
                out.push_back('\n');
            }
            inRun = true;
        } else {
            out.push_back(b);
            inRun = false;
        }
    }
}

}  // namespace pelvane

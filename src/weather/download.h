#pragma once
// A station-year's daily data file on the weather network: its address and the raw file it is saved as.
//
// The address is "http://", the network's host (and port), the fixed path "/qelmo/data/", the
// two-digit station, the two-digit year and "rd.txt". Every part is checked before it goes into the
// address, so no setting or state can make the program fetch another path, query or scheme.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvane {

// A host that resolves nowhere: a program that was never told its network fails at once.
inline constexpr const char* kDefaultNetworkHost = "qelmo.invalid";
inline constexpr const char* kDownloadPath = "/qelmo/data/";

// A host name (letters, digits and hyphens in dot-separated labels), a dotted IPv4 address or an
// IPv6 address in brackets, optionally followed by ":" and a port 1..65535. Blanks around it are
// allowed; anything else (a scheme, a path, a query, user information) is refused.
bool isNetworkHost(std::string_view text);

// "http://" + host + "/qelmo/data/", or nothing when the text is not a host by isNetworkHost.
std::optional<std::string> downloadUrlBaseFor(std::string_view hostText);

// True for a base that downloadUrlBaseFor can give.
bool isDownloadUrlBase(std::string_view base);

// Exactly two ASCII digits.
bool isTwoDigits(std::string_view text);

// The raw download's file name: station + two-digit year + "rd.txt" (station 06 in 2005: 0605rd.txt).
std::string downloadFileName(std::string_view stationNumber, std::string_view year2);

// base + downloadFileName, or nothing unless the base is a download base and the station and the year
// are two digits each.
std::optional<std::string> downloadUrl(std::string_view base, std::string_view stationNumber,
                                       std::string_view year2);

// The raw file's form of a reply, built chunk by chunk in the order received: every run of one or more
// characters below code 32 (CR, LF, tab, NUL, ...) becomes exactly one CR LF, across chunk boundaries
// too; every other byte (128..255 included) stays as it is.
class RawFileBuilder {
public:
    void add(std::string_view chunk);
    const std::vector<std::uint8_t>& bytes() const { return out; }

private:
    std::vector<std::uint8_t> out;
    bool inRun = false;
};

}  // namespace pelvane

#include "weather/download.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelvane {
namespace {

TEST(DownloadAddress, HostSettingMakesTheBaseOrNothing) {
    struct Case {
        const char* setting;
        const char* base;  // null: refused
    };
    const Case cases[] = {
        {"qelmo.invalid", "http://qelmo.invalid/qelmo/data/"},
        {"weather.example.org", "http://weather.example.org/qelmo/data/"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/qelmo/data/"},
        {"  data-host:80 ", "http://data-host:80/qelmo/data/"},
        {"[::1]:8080", "http://[::1]:8080/qelmo/data/"},
        {"[fe80::1]", "http://[fe80::1]/qelmo/data/"},
        {"localhost:65535", "http://localhost:65535/qelmo/data/"},
        // Another scheme, a path, a query, a fragment, user information, blanks inside.
        {"http://evil.example", nullptr},
        {"ftp:x", nullptr},
        {"host/other/path", nullptr},
        {"host?q=1", nullptr},
        {"host#frag", nullptr},
        {"user@host", nullptr},
        {"host name", nullptr},
        {"host\r\nX-Header: 1", nullptr},
        {"ho%73t", nullptr},
        {"", nullptr},
        {"host:", nullptr},
        {"host:0", nullptr},
        {"host:65536", nullptr},
        {"host:8x", nullptr},
        {"host:80:80", nullptr},
        {"::1", nullptr},
        {"[::1", nullptr},
        {"[::1]x", nullptr},
        {"[ho:st]", nullptr},
        {"-host", nullptr},
        {"host-.example", nullptr},
        {"a..b", nullptr},
        {"host.", nullptr},
        {"999.1.1.1", nullptr},
        {"1.2.3", nullptr},
        {"h\xc3\xa9te", nullptr},
    };
    for (const Case& c : cases) {
        auto base = downloadUrlBaseFor(c.setting);
        if (c.base) {
            ASSERT_TRUE(base.has_value()) << c.setting;
            EXPECT_EQ(*base, c.base);
            EXPECT_TRUE(isDownloadUrlBase(*base)) << *base;
        } else {
            EXPECT_FALSE(base.has_value()) << c.setting << " gave " << base.value_or("");
        }
    }
    EXPECT_FALSE(isNetworkHost(std::string(64, 'a') + ".example"));  // a label has at most 63 characters
    EXPECT_TRUE(isNetworkHost(std::string(63, 'a') + ".example"));
}

TEST(DownloadAddress, StationAndYearMustBeTwoDigits) {
    const std::string base = "http://127.0.0.1:9/qelmo/data/";
    EXPECT_EQ(downloadUrl(base, "06", "05"), base + "0605rd.txt");
    EXPECT_EQ(downloadFileName("06", "05"), "0605rd.txt");
    for (auto [station, year] : std::vector<std::pair<const char*, const char*>>{{"6", "05"},
                                                                                 {"06", "5"},
                                                                                 {"006", "05"},
                                                                                 {"06", "2005"},
                                                                                 {"0/", "05"},
                                                                                 {"06", "../"},
                                                                                 {"06", "0?"},
                                                                                 {"", ""},
                                                                                 {"a6", "05"},
                                                                                 {" 6", "05"}})
        EXPECT_FALSE(downloadUrl(base, station, year).has_value()) << station << " " << year;
    // Only a base the setting can give: http, a host, the fixed path.
    for (const char* bad : {"", "https://h/qelmo/data/", "http://h/other/", "http:///qelmo/data/",
                            "http://h/x/qelmo/data/", "http://h?/qelmo/data/", "http://u@h/qelmo/data/"})
        EXPECT_FALSE(downloadUrl(bad, "06", "05").has_value()) << bad;
}

std::string rawText(std::initializer_list<std::string_view> chunks) {
    RawFileBuilder b;
    for (std::string_view c : chunks) b.add(c);
    return std::string(b.bytes().begin(), b.bytes().end());
}

TEST(RawFile, EveryRunOfControlCharactersBecomesOneLineEnd) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::initializer_list<std::string_view> chunks;
        std::string saved;
    };
    const std::string nul("a\0b", 3);
    const Case cases[] = {
        {"line feeds", {"1,2\n3,4\n"}, "1,2\r\n3,4\r\n"},
        {"CR CR LF and blank lines", {"1\r\r\n\r\n\n2"}, "1\r\n2"},
        {"tabs between values", {"1\t2\t\t3"}, "1\r\n2\r\n3"},
        {"leading and trailing", {"\r\n\f1\x1f"}, "\r\n1\r\n"},
        {"NUL", {nul}, "a\r\nb"},
        {"a run across chunks", {"1\r", "\n", "\n2"}, "1\r\n2"},
        {"one byte at a time", {"1", "\r", "\n", "2", "\t"}, "1\r\n2\r\n"},
        {"codes 32 and up stay", {" \x7f\x80\xff,"}, " \x7f\x80\xff,"},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rawText(c.chunks), c.saved) << c.what;
}

}  // namespace
}  // namespace pelvane

// The download window against a loopback HTTP server in the test process, offscreen.
#include "weather/screens/frmDownload.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

#include "core/screens/all_forms.h"
#include "core/weather_files.h"
#include "platform/qt/qt_downloader.h"
#include "support/qt/http_server.h"
#include "support/qt/ui.h"
#include "weather/network_import.h"

namespace pelvane {
namespace {

using test::LoopbackHttpServer;
using test::ScriptedReply;

constexpr const char* kPath = "/qelmo/data/0605rd.txt";
constexpr const char* kWarning = "Either data is corrupt or Internet is down. Try loading default data!";

// Short bounds, so that the timeouts can be seen within a test.
DownloadLimits testLimits() {
    DownloadLimits l;
    l.inactivityTimeout = std::chrono::milliseconds(400);
    l.deadline = std::chrono::milliseconds(4000);
    return l;
}

// Forwards to the real downloader and notes the window's status line after each state event.
class RecordingDownloader : public Downloader {
public:
    RecordingDownloader(Downloader& d, test::ScreenContext& s) : inner(d), screens(s) {}
    void execute(const std::string& url, DownloadEvents events) override {
        auto forward = events.stateChanged;
        events.stateChanged = [this, forward](DownloadState state) {
            states.push_back(state);
            if (forward) forward(state);
            if (Form* f = screens.screens.loadedForm(frmDownload::kName))
                statusLines.push_back(test::textOf(*f, "lblResult").toStdString());
        };
        inner.execute(url, events);
    }
    void cancel() override { inner.cancel(); }
    bool busy() const override { return inner.busy(); }
    std::string url() const override { return inner.url(); }
    std::string getChunk(std::size_t length) override { return inner.getChunk(length); }
    int responseCode() const override { return inner.responseCode(); }
    std::string responseInfo() const override { return inner.responseInfo(); }
    const DownloadLimits& limits() const override { return inner.limits(); }

    std::vector<DownloadState> states;
    std::vector<std::string> statusLines;

private:
    Downloader& inner;
    test::ScreenContext& screens;
};

// What the window showed when its transfer had ended.
struct Outcome {
    bool okShown = false;
    bool warningShown = false;
    bool urlShown = true;
    std::string status;
    std::string warning;
    std::string url;
};

class DownloadWindowTest : public ::testing::Test {
protected:
    DownloadWindowTest() : net(testLimits()), recorder(net, s) {
        registerAllForms(s.screens);
        s.ctx.downloader = &recorder;
        auto& st = s.ctx.state;
        st.DownloadUrlBase = server.origin() + "/qelmo/data/";
        st.StationNumber = "06";
        st.WeatherYear2 = "05";
        st.WeatherUpdateFailed = false;
    }

    // Shows the window modally as a caller does; the script waits for the end of the transfer, notes
    // what the window shows, and presses OK.
    Outcome download(const char* screenshot = nullptr) {
        Outcome out;
        bool ran = false;
        s.screens.onModal(frmDownload::kName, [&](Form& f) {
            ran = true;
            auto& w = static_cast<frmDownload&>(f);
            out.url = w.txtURL->text().toStdString();
            EXPECT_FALSE(w.cmd_OK->isVisible()) << "no way out while the transfer runs";
            EXPECT_FALSE(w.lblWarning->isVisible());
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.cmd_OK->isVisible(); }, 10000));
            out.okShown = w.cmd_OK->isVisible();
            out.warningShown = w.lblWarning->isVisible();
            out.urlShown = w.txtURL->isVisible() || w.Label1->isVisible();
            out.status = w.lblResult->isVisible() ? w.lblResult->text().toStdString() : "";
            out.warning = w.lblWarning->text().toStdString();
            if (screenshot) test::saveScreenshot(w, screenshot);
            test::click(w, "cmd_OK");
            EXPECT_FALSE(s.screens.isLoaded(frmDownload::kName));
        });
        s.screens.showModal(frmDownload::kName);
        EXPECT_TRUE(ran);
        return out;
    }

    // The file's bytes, its name matched without regard to case.
    std::string saved(const std::string& name) const {
        auto b = s.ctx.folder().readAll(name);
        return b ? std::string(b->begin(), b->end()) : "(missing)";
    }

    test::ScreenContext s;
    LoopbackHttpServer server;
    QtDownloader net;
    RecordingDownloader recorder;
};

// A few days of the network's 28-value layout, line-feed ends.
std::string dataOf2005(int days) {
    std::string s;
    for (int d = 1; d <= days; ++d) {
        s += "2005," + std::to_string(d) + ",6,25.5,10.25,1.5,85,35,1.5,1.5,20";
        for (int k = 12; k <= 28; ++k) s += k == 19 ? ",2.5" : k == 24 ? ",5.1" : ",1.5";
        s += "\n";
    }
    return s;
}

std::string withCrLf(const std::string& lf) {
    std::string out;
    for (char c : lf) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST_F(DownloadWindowTest, GoodReplyIsSavedAsRawFileAndYearlyCopy) {
    server.route(kPath, ScriptedReply::ok(dataOf2005(3)));
    s.folder.write("QELMO.05", std::string(5000, 'x'));  // a longer copy from before leaves no tail
    s.ctx.state.WeatherUpdateFailed = true;
    Outcome o = download("frmDownload_succeeded.png");

    EXPECT_EQ(o.url, server.origin() + kPath);
    EXPECT_EQ(s.ctx.state.DownloadFileName, "0605rd.txt");
    EXPECT_FALSE(s.ctx.state.WeatherUpdateFailed);
    EXPECT_EQ(saved("0605rd.txt"), withCrLf(dataOf2005(3)));
    EXPECT_EQ(saved("qelmo.05"), withCrLf(dataOf2005(3)));
    EXPECT_EQ(s.folder.read("QELMO.05"), s.folder.read("0605rd.txt"));  // the copy kept its own spelling
    EXPECT_TRUE(o.okShown);
    EXPECT_FALSE(o.warningShown);
    EXPECT_FALSE(o.urlShown);
    EXPECT_EQ(o.status, "Download Succeeded");
    EXPECT_EQ(server.requests(), std::vector<std::string>{kPath});
    // The status line follows the states; the last event is the end of the reply.
    ASSERT_FALSE(recorder.states.empty());
    EXPECT_EQ(recorder.states.front(), DownloadState::Resolving);
    EXPECT_EQ(recorder.states.back(), DownloadState::ResponseCompleted);
    EXPECT_EQ(recorder.statusLines.front(), "Resolving IP/Connecting...");
    EXPECT_NE(std::find(recorder.statusLines.begin(), recorder.statusLines.end(), "Connected..."),
              recorder.statusLines.end());
    EXPECT_EQ(recorder.statusLines.back(), "Download Succeeded");

    // What was saved is what the import reads.
    auto& st = s.ctx.state;
    st.FillStartDay = MakeDayNumber(1, 1, 2005);
    st.FillEndDay = MakeDayNumber(1, 3, 2005);
    st.DefaultWeatherCoefficients.assign(9, {});
    ASSERT_TRUE(ImportDownloadedDays(s.ctx, ImportCommand::Append));
    auto rec = WeatherFile::open(s.ctx.folder(), "weather06.05")->read(3);
    EXPECT_EQ(rec->MaxTemp, 25.5f);
    EXPECT_EQ(rec->Source.trimmed(), "qelmo");
}

TEST_F(DownloadWindowTest, RepliesThatArriveAreSavedWhateverTheirContent) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        std::string saved;
    };
    std::string layout25 = "2002,1,6";
    for (int k = 4; k <= 25; ++k) layout25 += ",1.5";
    layout25 += "\n";
    ScriptedReply chunked = ScriptedReply::ok(dataOf2005(20));
    chunked.chunked = true;
    chunked.pieceBytes = 97;
    ScriptedReply slow = ScriptedReply::ok(dataOf2005(2));
    slow.pieceBytes = 40;
    slow.pauseMs = 150;  // well inside the inactivity timeout each time, longer than it in all
    ScriptedReply slowChunks = slow;
    slowChunks.chunked = true;
    ScriptedReply closing = ScriptedReply::ok(dataOf2005(4));
    closing.closeConnection = true;
    const Case cases[] = {
        {"the 25-value layout", ScriptedReply::ok(layout25), withCrLf(layout25)},
        {"chunked", chunked, withCrLf(dataOf2005(20))},
        {"slow pieces", slow, withCrLf(dataOf2005(2))},
        {"slow chunks", slowChunks, withCrLf(dataOf2005(2))},
        {"the server closes the connection", closing, withCrLf(dataOf2005(4))},
        {"tabs and CR CR LF", ScriptedReply::ok("1\t2\r\r\n\r\n3"), "1\r\n2\r\n3"},
        // The import, not the window, finds out that this is no data file.
        {"garbage lines", ScriptedReply::ok("<html>\n<body>Station list moved</body>\n</html>\n"),
         "<html>\r\n<body>Station list moved</body>\r\n</html>\r\n"},
        {"control characters only", ScriptedReply::ok("\n\n\n"), "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route(kPath, c.reply);
        s.ctx.state.WeatherUpdateFailed = true;
        Outcome o = download();
        EXPECT_FALSE(s.ctx.state.WeatherUpdateFailed);
        EXPECT_EQ(o.status, "Download Succeeded");
        EXPECT_EQ(saved("0605rd.txt"), c.saved);
        EXPECT_EQ(saved("qelmo.05"), c.saved);
    }
}

TEST_F(DownloadWindowTest, FailedTransfersSaveNothingAndSayWhy) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        std::string message;  // its start
    };
    ScriptedReply stalled = ScriptedReply::ok(dataOf2005(3));
    stalled.stall = true;
    ScriptedReply truncated = ScriptedReply::ok(dataOf2005(30));
    truncated.cutAfter = 200;
    ScriptedReply truncatedChunks = truncated;
    truncatedChunks.chunked = true;
    truncatedChunks.pieceBytes = 64;
    ScriptedReply empty = ScriptedReply::ok("");
    ScriptedReply emptyChunked = empty;
    emptyChunked.chunked = true;
    const std::size_t cap = 2 * 1024 * 1024;
    ScriptedReply oversized = ScriptedReply::ok(std::string(cap + 1, '7'));
    ScriptedReply announcedOversized = ScriptedReply::ok("1,2,3");
    announcedOversized.announcedLength = cap + 1;
    announcedOversized.stall = true;  // refused on its head alone
    ScriptedReply oversizedChunks = oversized;
    oversizedChunks.chunked = true;
    oversizedChunks.pieceBytes = 256 * 1024;
    const Case cases[] = {
        {"404", ScriptedReply::error(404, "Not Found"), " 404: Not Found"},
        {"500", ScriptedReply::error(500, "Internal Server Error"), " 500: Internal Server Error"},
        {"a status without words", ScriptedReply::error(503, ""),
         " 503: The server answered with status 503."},
        {"stalled after the head", stalled, " 200: No data arrived from the server for 400 milliseconds."},
        {"truncated", truncated, " 200: The reply broke off: "},
        {"truncated chunks", truncatedChunks, " 200: The reply broke off: "},
        {"empty", empty, " 200: The reply was empty."},
        {"empty and chunked", emptyChunked, " 200: The reply was empty."},
        {"larger than 2 MiB", oversized, " 200: The reply is larger than 2 MiB."},
        {"announced larger than 2 MiB", announcedOversized, " 200: The reply is larger than 2 MiB."},
        {"larger than 2 MiB in chunks", oversizedChunks, " 200: The reply is larger than 2 MiB."},
        {"redirected to another host",
         ScriptedReply::redirect("http://localhost:" + std::to_string(server.port()) + "/qelmo/data/x"),
         " 302: The server sent the download on to http://localhost:"},
        {"redirected to another port", ScriptedReply::redirect("http://127.0.0.1:9/qelmo/data/0605rd.txt"),
         " 302: The server sent the download on to http://127.0.0.1:9/qelmo/data/0605rd.txt, another "
         "address"},
        {"redirected to https", ScriptedReply::redirect("https://" + server.host() + kPath),
         " 302: The server sent the download on to https://"},
    };
    s.folder.write("0605rd.txt", std::string("last good raw"));
    s.folder.write("qelmo.05", std::string("last good copy"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route(kPath, c.reply);
        s.ctx.state.WeatherUpdateFailed = false;
        s.messages.expectStartingWith(c.message, "Download Error");
        Outcome o = download(std::string(c.what) == "404" ? "frmDownload_failed.png" : nullptr);
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(s.ctx.state.WeatherUpdateFailed);
        EXPECT_TRUE(o.warningShown);
        EXPECT_EQ(o.warning, kWarning);
        EXPECT_EQ(o.status, "");  // the status line gives way to the warning
        EXPECT_FALSE(o.urlShown);
        EXPECT_EQ(saved("0605rd.txt"), "last good raw");
        EXPECT_EQ(saved("qelmo.05"), "last good copy");
        EXPECT_EQ(recorder.states.back(), DownloadState::Error);
    }
    // No refused redirect was followed.
    for (const std::string& path : server.requests()) EXPECT_EQ(path, kPath);
}

TEST_F(DownloadWindowTest, SameOriginRedirectsAreFollowedUpToThree) {
    server.route(kPath, ScriptedReply::redirect("/qelmo/data/r1"));
    ScriptedReply closing = ScriptedReply::redirect(server.origin() + "/qelmo/data/r2");
    closing.closeConnection = true;
    server.route("/qelmo/data/r1", closing);
    server.route("/qelmo/data/r2", ScriptedReply::redirect("/qelmo/data/r3"));
    server.route("/qelmo/data/r3", ScriptedReply::ok("1,2,3"));
    download();
    EXPECT_FALSE(s.ctx.state.WeatherUpdateFailed);
    EXPECT_EQ(saved("qelmo.05"), "1,2,3");
    EXPECT_EQ(server.requests(),
              (std::vector<std::string>{kPath, "/qelmo/data/r1", "/qelmo/data/r2", "/qelmo/data/r3"}));

    // A fourth is refused before it is asked for.
    server.route("/qelmo/data/r3", ScriptedReply::redirect("/qelmo/data/r4"));
    server.route("/qelmo/data/r4", ScriptedReply::ok("4,5,6"));
    s.messages.expect(" 302: The server sent the download on more than 3 times.", "Download Error");
    download();
    EXPECT_TRUE(s.ctx.state.WeatherUpdateFailed);
    EXPECT_EQ(saved("qelmo.05"), "1,2,3");
    EXPECT_EQ(server.requests().back(), "/qelmo/data/r3");
}

TEST_F(DownloadWindowTest, OverallDeadlineEndsADripFeed) {
    DownloadLimits l = testLimits();
    l.deadline = std::chrono::milliseconds(700);
    net.setLimits(l);
    ScriptedReply drip = ScriptedReply::ok(std::string(40, '1'));
    drip.pieceBytes = 1;
    drip.pauseMs = 50;  // never inactive, but two seconds in all
    server.route(kPath, drip);
    s.messages.expect(" 200: The download did not end within 700 milliseconds.", "Download Error");
    download();
    EXPECT_TRUE(s.ctx.state.WeatherUpdateFailed);
    EXPECT_EQ(saved("qelmo.05"), "(missing)");
}

TEST_F(DownloadWindowTest, RefusedConnection) {
    quint16 closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    s.ctx.state.DownloadUrlBase = "http://127.0.0.1:" + std::to_string(closedPort) + "/qelmo/data/";
    s.messages.expectStartingWith(" 0: ", "Download Error");
    download();
    EXPECT_TRUE(s.ctx.state.WeatherUpdateFailed);
    ASSERT_FALSE(s.messages.shown().empty());
    EXPECT_NE(s.messages.shown().back().text.find("refused"), std::string::npos)
        << s.messages.shown().back().text;
}

TEST_F(DownloadWindowTest, NoTransferWithoutAProperAddress) {
    struct Case {
        const char* what;
        std::string base, station, year;
        const char* message;
    };
    const std::string base = server.origin() + "/qelmo/data/";
    const Case cases[] = {
        {"one-digit year", base, "06", "5",
         " 0: No address can be made for station \"06\" and year \"5\": both must be two digits."},
        {"station with a path", base, "/x", "05",
         " 0: No address can be made for station \"/x\" and year \"05\": both must be two digits."},
        {"setting that was no host", "", "06", "05",
         " 0: The weather network's address is not usable: the setting network/host must be a host name with "
         "an "
         "optional port."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.ctx.state.DownloadUrlBase = c.base;
        s.ctx.state.StationNumber = c.station;
        s.ctx.state.WeatherYear2 = c.year;
        s.ctx.state.WeatherUpdateFailed = false;
        s.messages.expect(c.message, "Download Error");
        download();
        EXPECT_TRUE(s.ctx.state.WeatherUpdateFailed);
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(saved("qelmo.05"), "(missing)");

    s.ctx.downloader = nullptr;
    s.ctx.state.DownloadUrlBase = base;
    s.ctx.state.StationNumber = "06";
    s.ctx.state.WeatherYear2 = "05";
    s.messages.expect(" 0: This program has no way to download.", "Download Error");
    download();
    EXPECT_TRUE(s.ctx.state.WeatherUpdateFailed);
}

TEST_F(DownloadWindowTest, AnotherStationReplacesTheYearlyCopyButNotTheFirstRawFile) {
    server.route(kPath, ScriptedReply::ok("first,station"));
    server.route("/qelmo/data/0705rd.txt", ScriptedReply::ok("second"));
    download();
    s.ctx.state.StationNumber = "07";
    download();
    EXPECT_EQ(saved("0605rd.txt"), "first,station");
    EXPECT_EQ(saved("0705rd.txt"), "second");
    EXPECT_EQ(saved("qelmo.05"), "second");
}

TEST_F(DownloadWindowTest, ProgressIsShownWhileTheBodyArrives) {
    ScriptedReply slow = ScriptedReply::ok(std::string(1000, '5'));
    slow.pieceBytes = 100;
    slow.pauseMs = 60;
    server.route(kPath, slow);
    bool seen = false;
    s.screens.onModal(frmDownload::kName, [&](Form& f) {
        auto& w = static_cast<frmDownload&>(f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.prgDownload->value() >= 300; }, 5000));
        seen = w.prgDownload->isVisible() && w.prgDownload->maximum() == 1000 && !w.cmd_OK->isVisible();
        test::saveScreenshot(w, "frmDownload_progress.png");
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.cmd_OK->isVisible(); }, 5000));
        EXPECT_FALSE(w.prgDownload->isVisible());
        test::click(w, "cmd_OK");
    });
    s.screens.showModal(frmDownload::kName);
    EXPECT_TRUE(seen);
    EXPECT_EQ(saved("qelmo.05"), std::string(1000, '5'));
}

TEST_F(DownloadWindowTest, UnloadDuringATransferEndsItWithNothingSaved) {
    ScriptedReply stalled = ScriptedReply::ok("1,2,3");
    stalled.stall = true;
    server.route(kPath, stalled);
    s.screens.onModal(frmDownload::kName, [&](Form& f) {
        QTest::qWait(100);
        test::saveScreenshot(f, "frmDownload_connecting.png");
        s.screens.unload(frmDownload::kName);
    });
    s.screens.showModal(frmDownload::kName);
    EXPECT_TRUE(s.ctx.state.WeatherUpdateFailed);
    EXPECT_FALSE(net.busy());
    QTest::qWait(600);  // past the inactivity timeout: no late event, no message box
    EXPECT_TRUE(s.messages.shown().empty());
    EXPECT_EQ(saved("qelmo.05"), "(missing)");
}

TEST(DownloadSettings, HostSettingGivesTheBase) {
    test::TempFolder config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(config.path().string()));
    const QString org = QCoreApplication::organizationName(), app = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("PelvaneTest");
    QCoreApplication::setApplicationName("DownloadSettings");
    EXPECT_EQ(downloadUrlBaseFromSettings(), "http://qelmo.invalid/qelmo/data/");  // never set
    for (auto [host, base] : std::vector<std::pair<const char*, const char*>>{
             {"127.0.0.1:8080", "http://127.0.0.1:8080/qelmo/data/"},
             {"net.example", "http://net.example/qelmo/data/"},
             {"net.example/other?", ""},
             {"https://net.example", ""}}) {
        QSettings().setValue(kNetworkHostKey, host);
        EXPECT_EQ(downloadUrlBaseFromSettings(), base) << host;
    }
    QSettings().clear();
    QCoreApplication::setOrganizationName(org);
    QCoreApplication::setApplicationName(app);
}

}  // namespace
}  // namespace pelvane

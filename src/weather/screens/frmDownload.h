#pragma once
// The download window: fetches one station-year's daily data file from the weather network and saves
// it as the raw file and the yearly copy that the import reads.
//
// How a caller uses it (the weather screen's Append and Overwrite, the missing-weather chooser):
//   ctx.state.StationNumber = "06"; ctx.state.WeatherYear2 = "05";
//   screens.showModal(frmDownload::kName);   // loads afresh: each showing is one transfer
//   if (ctx.state.WeatherUpdateFailed) ...   // nothing was saved; the earlier files are as they were
//   else ...                                 // DownloadFileName ("0605rd.txt") and yearlyCopyName("05")
//                                            // ("qelmo.05") in the data folder hold the reply
// The window is borderless and has no way to end the transfer: the downloader's timeouts always end
// it. The show returns after the user has pressed OK, which appears once the transfer has ended.
//
// Object names: the given ones, and prgDownload (the progress bar, shown while the body arrives).

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <string>

#include "platform/downloader.h"
#include "platform/qt/form.h"

namespace pelvane {

class frmDownload : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDownload";
    explicit frmDownload(Context& ctx);
    ~frmDownload() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Inet1_StateChanged(DownloadState state);
    void cmd_OK_Click();

    QFrame* Shape1;
    QLabel* Label1;
    QLineEdit* txtURL;
    QLabel* lblResult;
    QLabel* lblWarning;
    QProgressBar* prgDownload;
    QPushButton* cmd_OK;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void saveReply();
    // The error path: the message box with the code and reason, then the warning and OK.
    void transferFailed(int code, const std::string& info, const char* warning);
    void ended();
    void showProgress(std::int64_t received, std::int64_t total);

    // Taken from the context at load; it outlives every window.
    Downloader* downloader = nullptr;
    bool transferring = false;
};

// The settings key of the network's host (and optional ":port").
inline constexpr const char* kNetworkHostKey = "network/host";

// DownloadUrlBase from the setting kNetworkHostKey ("http://HOST/qelmo/data/"); the default host
// resolves nowhere. A setting that is not a host name with an optional port gives an empty base, which
// the download window reports instead of fetching anything.
std::string downloadUrlBaseFromSettings();

}  // namespace pelvane

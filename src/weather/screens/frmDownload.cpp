#include "weather/screens/frmDownload.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include "core/numeric.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/widgets.h"
#include "weather/download.h"
#include "weather/network_import.h"

namespace pelvane {
namespace {

constexpr const char* kTransferWarning =
    "Either data is corrupt or Internet is down. Try loading default data!";
constexpr const char* kSaveWarning = "The download could not be saved.";

QFont arial(double points, bool italic = false) {
    return fontOf("Arial", points, true, italic);
}

}  // namespace

std::string downloadUrlBaseFromSettings() {
    QString host = QSettings().value(kNetworkHostKey, kDefaultNetworkHost).toString();
    return downloadUrlBaseFor(host.toStdString()).value_or("");
}

frmDownload::frmDownload(Context& c) : Form(c, kName) {
    // Borderless, kept out of the task bar, and not movable: it has no title bar to drag.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFont(arial(11.25));
    setMinimumSize(409, 106);  // 6135 x 1590 twips
    resize(460, 130);

    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    // Teal ground (&H00808000&) inside the dark red frame (&H000000C0&, 4 wide).
    Shape1->setStyleSheet(
        "QFrame#Shape1 { background-color: rgb(0, 128, 128); border: 4px solid rgb(192, 0, 0); }");

    Label1 = new QLabel("URL:", Shape1);
    Label1->setObjectName("Label1");
    txtURL = new QLineEdit(Shape1);
    txtURL->setObjectName("txtURL");
    txtURL->setReadOnly(true);
    txtURL->setFont(arial(9));
    Label1->setBuddy(txtURL);

    const QString yellow = "color: rgb(255, 255, 128);";  // &H0080FFFF&
    lblResult = new QLabel("Waiting to Connect", Shape1);
    lblResult->setObjectName("lblResult");
    lblResult->setAlignment(Qt::AlignCenter);
    lblResult->setFont(arial(12, true));
    lblResult->setStyleSheet(yellow);

    lblWarning = new QLabel("Download Failed", Shape1);
    lblWarning->setObjectName("lblWarning");
    lblWarning->setAlignment(Qt::AlignCenter);
    lblWarning->setWordWrap(true);
    lblWarning->setFont(arial(12));
    lblWarning->setStyleSheet(yellow);

    prgDownload = new QProgressBar(Shape1);
    prgDownload->setObjectName("prgDownload");
    prgDownload->setAccessibleName("Download progress");
    prgDownload->setTextVisible(false);
    prgDownload->setFixedHeight(10);
    prgDownload->setRange(0, 0);

    cmd_OK = new QPushButton("OK", Shape1);
    cmd_OK->setObjectName("cmd_OK");
    cmd_OK->setMinimumWidth(80);

    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(Label1);
    urlRow->addWidget(txtURL, 1);

    auto* inner = new QVBoxLayout(Shape1);
    inner->setContentsMargins(14, 10, 14, 10);
    inner->setSpacing(6);
    inner->addStretch();
    inner->addLayout(urlRow);
    inner->addWidget(lblResult);
    inner->addWidget(lblWarning);
    inner->addWidget(prgDownload);
    inner->addWidget(cmd_OK, 0, Qt::AlignHCenter);
    inner->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Shape1);

    connect(cmd_OK, &QPushButton::clicked, this, &frmDownload::cmd_OK_Click);
}

frmDownload::~frmDownload() {
    // No event of the transfer may reach a window that is gone.
    if (transferring && downloader) downloader->cancel();
}

void frmDownload::Form_Load() {
    centre(this);
    lblWarning->hide();
    cmd_OK->hide();
    prgDownload->hide();

    auto& st = ctx.state;
    st.DownloadFileName = downloadFileName(st.StationNumber, st.WeatherYear2);
    std::optional<std::string> url = downloadUrl(st.DownloadUrlBase, st.StationNumber, st.WeatherYear2);
    downloader = ctx.downloader;
    std::string refusal;
    if (!downloader)
        refusal = "This program has no way to download.";
    else if (!isDownloadUrlBase(st.DownloadUrlBase))
        refusal = std::string("The weather network's address is not usable: the setting ") + kNetworkHostKey +
                  " must be a host name with an optional port.";
    else if (!url)
        refusal = "No address can be made for station \"" + st.StationNumber + "\" and year \"" +
                  st.WeatherYear2 + "\": both must be two digits.";
    if (!refusal.empty()) {
        txtURL->setText(QString::fromStdString(st.DownloadUrlBase + st.DownloadFileName));
        // Reported from the event loop, as a transfer error would be, once the window is up.
        transferring = true;
        QTimer::singleShot(0, this, [this, refusal] {
            if (transferring) transferFailed(0, refusal, kTransferWarning);
        });
        return;
    }

    transferring = true;
    downloader->execute(
        *url, DownloadEvents{
                  [this](DownloadState s) { Inet1_StateChanged(s); },
                  [this](std::int64_t received, std::int64_t total) { showProgress(received, total); },
              });
    txtURL->setText(QString::fromStdString(downloader->url()));
}

void frmDownload::Form_Unload(bool&) {
    // Only the end of the program unloads the window before its transfer ends: nothing was saved.
    if (transferring) {
        if (downloader) downloader->cancel();
        transferring = false;
        ctx.state.WeatherUpdateFailed = true;
    }
}

void frmDownload::Inet1_StateChanged(DownloadState state) {
    switch (state) {
        case DownloadState::Resolving:
        case DownloadState::HostResolved:
        case DownloadState::Connecting:
            lblResult->setText("Resolving IP/Connecting...");
            break;
        case DownloadState::Connected:
            lblResult->setText("Connected...");
            break;
        case DownloadState::ResponseCompleted:
            saveReply();
            break;
        case DownloadState::Error:
            transferFailed(downloader->responseCode(), downloader->responseInfo(), kTransferWarning);
            break;
    }
}

void frmDownload::showProgress(std::int64_t received, std::int64_t total) {
    prgDownload->show();
    // QProgressBar counts in int; a body is at most the size cap, far below its range.
    if (total > 0) {
        prgDownload->setRange(0, static_cast<int>(std::min<std::int64_t>(total, 1 << 30)));
        prgDownload->setValue(static_cast<int>(std::min(received, total)));
    } else {
        prgDownload->setRange(0, 0);
    }
}

void frmDownload::saveReply() {
    auto& st = ctx.state;
    lblResult->setText("Copying data to weather file");
    RawFileBuilder raw;
    for (std::string chunk = downloader->getChunk(4096); !chunk.empty(); chunk = downloader->getChunk(4096))
        raw.add(chunk);

    // Both files are replaced whole or not at all; a reply shorter than the last leaves no old tail.
    const DataFolder folder = ctx.folder();
    Status saved = folder.writeAtomically(st.DownloadFileName, raw.bytes());
    if (saved) saved = folder.writeAtomically(yearlyCopyName(st.WeatherYear2), raw.bytes());
    if (!saved) return transferFailed(0, saved.error(), kSaveWarning);

    lblResult->setText("Download Succeeded");
    Label1->hide();
    txtURL->hide();
    st.WeatherUpdateFailed = false;
    ended();
}

void frmDownload::transferFailed(int code, const std::string& info, const char* warning) {
    transferring = false;
    ctx.messages.show(signedText(code) + ": " + info, "Download Error", Buttons::Ok, Icon::None);
    lblResult->hide();
    lblWarning->setText(warning);
    lblWarning->show();
    Label1->hide();
    txtURL->hide();
    ctx.state.WeatherUpdateFailed = true;
    ended();
}

void frmDownload::ended() {
    transferring = false;
    prgDownload->hide();
    cmd_OK->show();
    cmd_OK->setFocus(Qt::OtherFocusReason);
}

void frmDownload::cmd_OK_Click() {
    screens().unload(kName);
}

void frmDownload::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmd_OK->isVisible()) {
        cmd_OK->click();
        return;
    }
    Form::keyPressEvent(event);
}

}  // namespace pelvane

#pragma once
// The Downloader on QNetworkAccessManager: one transfer at a time, its body held in memory (at most the
// size cap), every bound of DownloadLimits enforced by the downloader itself.

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "platform/downloader.h"

class QNetworkReply;

namespace pelvane {

class QtDownloader : public QObject, public Downloader {
    Q_OBJECT
public:
    explicit QtDownloader(DownloadLimits limits = {}, QObject* parent = nullptr);
    ~QtDownloader() override;

    void execute(const std::string& url, DownloadEvents events) override;
    void cancel() override;
    bool busy() const override { return running; }
    std::string url() const override { return address; }
    std::string getChunk(std::size_t length) override;
    int responseCode() const override { return code; }
    std::string responseInfo() const override { return info; }
    const DownloadLimits& limits() const override { return bounds; }
    void setLimits(const DownloadLimits& l) { bounds = l; }

private:
    void startRequest(const QUrl& target);
    void followRedirect(const QUrl& target);
    void onReadyRead();
    void onFinished();
    void onInactive();
    void onDeadline();
    void touch();
    void report(DownloadState state);
    // Ends the transfer on the error path with the HTTP status seen so far and the reason.
    void fail(const std::string& why);
    void dropReply();
    int statusOf(QNetworkReply* r) const;

    QNetworkAccessManager manager;
    DownloadLimits bounds;
    DownloadEvents events;
    QPointer<QNetworkReply> reply;
    QTimer inactivity;
    QTimer deadlineTimer;
    QUrl origin;
    std::string address;
    QByteArray body;
    qsizetype readPos = 0;
    int redirects = 0;
    int code = 0;
    std::string info;
    bool running = false;
    bool connectingReported = false;
    bool connectedReported = false;
    // Tells an event posted for an earlier transfer that it is stale.
    std::uint64_t generation = 0;
};

}  // namespace pelvane

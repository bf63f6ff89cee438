#include "platform/qt/qt_downloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "core/numeric.h"

namespace pelvane {
namespace {

std::string durationText(std::chrono::milliseconds d) {
    auto ms = d.count();
    if (ms % 1000 == 0)
        return plainText(static_cast<std::int64_t>(ms / 1000)) + (ms == 1000 ? " second" : " seconds");
    return plainText(static_cast<std::int64_t>(ms)) + " milliseconds";
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kib = 1024, mib = 1024 * 1024;
    auto n = static_cast<std::int64_t>(bytes);
    if (bytes % mib == 0 && bytes > 0) return plainText(n / static_cast<std::int64_t>(mib)) + " MiB";
    if (bytes % kib == 0 && bytes > 0) return plainText(n / static_cast<std::int64_t>(kib)) + " KiB";
    return plainText(n) + " bytes";
}

// Two addresses of one origin: the same scheme, host and port (80 when none is written).
bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}

}  // namespace

QtDownloader::QtDownloader(DownloadLimits limits, QObject* parent) : QObject(parent), bounds(limits) {
    inactivity.setSingleShot(true);
    deadlineTimer.setSingleShot(true);
    connect(&inactivity, &QTimer::timeout, this, &QtDownloader::onInactive);
    connect(&deadlineTimer, &QTimer::timeout, this, &QtDownloader::onDeadline);
}

QtDownloader::~QtDownloader() {
    cancel();
}

void QtDownloader::execute(const std::string& url, DownloadEvents ev) {
    cancel();
    const std::uint64_t mine = ++generation;
    events = std::move(ev);
    address = url;
    body.clear();
    readPos = 0;
    redirects = 0;
    code = 0;
    info.clear();
    connectingReported = connectedReported = false;
    running = true;
    deadlineTimer.start(bounds.deadline);

    QUrl target(QString::fromStdString(url), QUrl::StrictMode);
    const bool usable = target.isValid() && target.scheme() == "http" && !target.host().isEmpty() &&
                        target.userInfo().isEmpty();
    // Every event reaches the caller from the event loop, never from inside execute().
    QTimer::singleShot(0, this, [this, mine, usable, target] {
        if (mine != generation || !running) return;
        if (!usable) return fail("The address " + address + " is not an http address that can be fetched.");
        origin = target;
        report(DownloadState::Resolving);
        if (mine != generation || !running) return;
        startRequest(target);
    });
}

void QtDownloader::startRequest(const QUrl& target) {
    QNetworkRequest request(target);
    // Qt only announces a redirect; followRedirect checks it and asks for the target with a request of
    // its own (Qt's own following of a chain of redirects proved unreliable).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // An uncompressed body, so the size cap counts what is held.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    reply = manager.get(request);
    QNetworkReply* r = reply;
    connect(r, &QNetworkReply::socketStartedConnecting, this, [this] {
        touch();
        if (connectingReported) return;
        connectingReported = true;
        report(DownloadState::Connecting);
    });
    connect(r, &QNetworkReply::requestSent, this, [this] {
        touch();
        if (connectedReported) return;
        connectedReported = true;
        report(DownloadState::Connected);
    });
    connect(r, &QNetworkReply::metaDataChanged, this, [this] {
        touch();
        if (!reply) return;
        bool known = false;
        qlonglong announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        int status = statusOf(reply);
        // Only a reply that is to be kept counts against the cap: a redirect's own body does not.
        if (known && announced > static_cast<qlonglong>(bounds.maxBytes) && status >= 200 && status < 300)
            fail("The reply is larger than " + sizeText(bounds.maxBytes) + ".");
    });
    connect(r, &QNetworkReply::readyRead, this, &QtDownloader::onReadyRead);
    connect(r, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        touch();
        if (events.progress && running) events.progress(received, total);
    });
    connect(r, &QNetworkReply::redirected, this, &QtDownloader::followRedirect);
    connect(r, &QNetworkReply::finished, this, &QtDownloader::onFinished);
    touch();
}

void QtDownloader::followRedirect(const QUrl& target) {
    ++redirects;
    if (!sameOrigin(target, origin))
        return fail("The server sent the download on to " + target.toString().toStdString() +
                    ", another address than the one asked for; it was not followed.");
    if (redirects > bounds.maxRedirects)
        return fail("The server sent the download on more than " + plainText(bounds.maxRedirects) +
                    " times.");
    touch();
    dropReply();
    startRequest(target);
}

void QtDownloader::onReadyRead() {
    touch();
    if (!reply) return;
    int status = statusOf(reply);
    QByteArray part = reply->readAll();
    // A redirect's or an error page's body is not the file.
    if (status < 200 || status >= 300) return;
    body.append(part);
    if (static_cast<std::size_t>(body.size()) > bounds.maxBytes)
        fail("The reply is larger than " + sizeText(bounds.maxBytes) + ".");
}

void QtDownloader::onFinished() {
    if (!running || !reply) return;
    QNetworkReply* r = reply;
    const int status = statusOf(r);
    if (status == 0) {
        // No HTTP reply at all: the host was not found, refused the connection, or the like.
        return fail(r->errorString().toStdString());
    }
    if (status < 200 || status >= 300) {
        QString phrase = r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return fail(phrase.isEmpty() ? "The server answered with status " + plainText(status) + "."
                                     : phrase.toStdString());
    }
    if (r->error() != QNetworkReply::NoError)
        return fail("The reply broke off: " + r->errorString().toStdString());
    onReadyRead();
    if (!running) return;
    if (body.isEmpty()) return fail("The reply was empty.");

    code = status;
    running = false;
    inactivity.stop();
    deadlineTimer.stop();
    dropReply();
    report(DownloadState::ResponseCompleted);
}

void QtDownloader::onInactive() {
    fail("No data arrived from the server for " + durationText(bounds.inactivityTimeout) + ".");
}

void QtDownloader::onDeadline() {
    fail("The download did not end within " + durationText(bounds.deadline) + ".");
}

void QtDownloader::touch() {
    if (running) inactivity.start(bounds.inactivityTimeout);
}

void QtDownloader::report(DownloadState state) {
    // The handler may start another transfer or cancel this one: it gets a copy of itself to run.
    auto handler = events.stateChanged;
    if (handler) handler(state);
}

void QtDownloader::fail(const std::string& why) {
    if (!running) return;
    running = false;
    code = reply ? statusOf(reply) : 0;
    info = why;
    inactivity.stop();
    deadlineTimer.stop();
    dropReply();
    body.clear();
    readPos = 0;
    report(DownloadState::Error);
}

void QtDownloader::cancel() {
    if (!running) return;
    ++generation;
    running = false;
    inactivity.stop();
    deadlineTimer.stop();
    dropReply();
}

void QtDownloader::dropReply() {
    if (!reply) return;
    QNetworkReply* r = reply;
    reply = nullptr;
    disconnect(r, nullptr, this, nullptr);
    r->abort();
    r->deleteLater();
}

int QtDownloader::statusOf(QNetworkReply* r) const {
    if (!r) return 0;
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

std::string QtDownloader::getChunk(std::size_t length) {
    if (running || readPos >= body.size()) return {};
    auto n = static_cast<qsizetype>(
        std::min<std::size_t>(length, static_cast<std::size_t>(body.size() - readPos)));
    std::string part(body.constData() + readPos, static_cast<std::size_t>(n));
    readPos += n;
    return part;
}

}  // namespace pelvane

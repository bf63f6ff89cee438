#include "support/qt/http_server.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace pelvane::test {
namespace {

// Bounds of what the server takes from a client.
constexpr qsizetype kMaxRequestHead = 16 * 1024;
constexpr std::size_t kMaxConnections = 64;

std::string hexLength(std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), digits[n % 16]);
        n /= 16;
    } while (n);
    return s;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    if (!server.listen(QHostAddress::LocalHost, 0)) ADD_FAILURE() << "The loopback server could not listen";
    connect(&server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    server.close();
    for (auto& s : sockets)
        if (s) s->abort();
}

void LoopbackHttpServer::route(const std::string& path, ScriptedReply reply) {
    routes[path] = std::move(reply);
}

std::string LoopbackHttpServer::host() const {
    return "127.0.0.1:" + std::to_string(port());
}

std::string LoopbackHttpServer::origin() const {
    return "http://" + host();
}

void LoopbackHttpServer::accept() {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        socket->setParent(this);
        if (sockets.size() >= kMaxConnections) {
            socket->abort();
            continue;
        }
        sockets.emplace_back(socket);
        // The connection is kept for further requests, one at a time, as HTTP/1.1 has it.
        auto head = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
            head->append(socket->readAll());
            for (;;) {
                qsizetype end = head->indexOf("\r\n\r\n");
                if (end < 0) {
                    if (head->size() > kMaxRequestHead) socket->abort();
                    return;
                }
                // Only the request line matters: "GET /path HTTP/1.1".
                QList<QByteArray> words = head->left(head->indexOf("\r\n")).split(' ');
                std::string path = words.size() >= 2 ? words[1].toStdString() : "";
                head->remove(0, end + 4);
                serve(socket, path);
            }
        });
    }
}

void LoopbackHttpServer::serve(QTcpSocket* socket, const std::string& path) {
    asked.push_back(path);
    auto found = routes.find(path);
    ScriptedReply reply = found != routes.end() ? found->second : ScriptedReply::error(404, "Not Found");

    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    if (reply.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head +=
            "Content-Length: " + std::to_string(reply.announcedLength.value_or(reply.body.size())) + "\r\n";
    head += reply.closeConnection ? "Connection: close\r\n\r\n" : "\r\n";
    socket->write(head.data(), static_cast<qint64>(head.size()));
    if (reply.stall) return;
    if (reply.cutAfter) reply.body.resize(std::min(*reply.cutAfter, reply.body.size()));
    if (reply.pieceBytes == 0) reply.pieceBytes = std::max<std::size_t>(reply.body.size(), 1);
    sendPieces(socket, std::move(reply), 0);
}

void LoopbackHttpServer::sendPieces(QPointer<QTcpSocket> socket, ScriptedReply reply, std::size_t sent) {
    auto next = [this, socket, reply, sent]() mutable {
        if (!socket) return;
        std::string piece = reply.body.substr(sent, reply.pieceBytes);
        sent += piece.size();
        const bool last = sent >= reply.body.size();
        std::string out;
        if (reply.chunked) {
            if (!piece.empty()) out = hexLength(piece.size()) + "\r\n" + piece + "\r\n";
            if (last && !reply.cutAfter) out += "0\r\n\r\n";
        } else {
            out = piece;
        }
        socket->write(out.data(), static_cast<qint64>(out.size()));
        if (!last) return sendPieces(socket, std::move(reply), sent);
        // A reply cut short ends its connection; a whole one leaves it open for the next request.
        if (reply.cutAfter || reply.closeConnection) {
            socket->flush();
            socket->disconnectFromHost();
        }
    };
    QTimer::singleShot(sent < reply.body.size() ? reply.pauseMs : 0, this, std::move(next));
}

}  // namespace pelvane::test

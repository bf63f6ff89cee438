#pragma once
// A small HTTP server inside the test process, on 127.0.0.1 only, that answers each path with a
// scripted reply: a status and body, sent whole, in timed pieces, chunk-encoded, cut short, or not at
// all after the head. It serves the event loop of the test, so a test waits by running that loop.

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTcpSocket;

namespace pelvane::test {

struct ScriptedReply {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // beyond Content-Length and Connection
    // Transfer-Encoding: chunked, one chunk per piece.
    bool chunked = false;
    // Send the body in pieces of this many bytes (0: at once), waiting pauseMs before each piece.
    std::size_t pieceBytes = 0;
    int pauseMs = 0;
    // Send the head, then nothing more, leaving the connection open.
    bool stall = false;
    // The Content-Length to announce instead of the body's length.
    std::optional<std::size_t> announcedLength;
    // Close the connection after this many bytes of the body.
    std::optional<std::size_t> cutAfter;
    // Say "Connection: close" and close after the reply; otherwise the connection is kept open.
    bool closeConnection = false;

    static ScriptedReply ok(std::string body) {
        ScriptedReply r;
        r.body = std::move(body);
        return r;
    }
    static ScriptedReply error(int code, std::string reason, std::string body = "error page") {
        ScriptedReply r;
        r.status = code;
        r.reason = std::move(reason);
        r.body = std::move(body);
        return r;
    }
    static ScriptedReply redirect(std::string location) {
        ScriptedReply r = error(302, "Found", "moved");
        r.headers.emplace_back("Location", std::move(location));
        return r;
    }
};

class LoopbackHttpServer : public QObject {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    // Replies to GET of this path (an unknown path gets 404).
    void route(const std::string& path, ScriptedReply reply);
    quint16 port() const { return server.serverPort(); }
    // "127.0.0.1:PORT", as the network host setting holds it.
    std::string host() const;
    // "http://127.0.0.1:PORT".
    std::string origin() const;
    // The paths asked for, in order.
    const std::vector<std::string>& requests() const { return asked; }

private:
    void accept();
    void serve(QTcpSocket* socket, const std::string& path);
    void sendPieces(QPointer<QTcpSocket> socket, ScriptedReply reply, std::size_t sent);

    QTcpServer server;
    std::map<std::string, ScriptedReply> routes;
    std::vector<std::string> asked;
    std::vector<QPointer<QTcpSocket>> sockets;
};

}  // namespace pelvane::test

#pragma once
// Fetching one file over HTTP without blocking the window: an asynchronous GET whose progress arrives
// as state events of the program's event loop, after which the reply is read in chunks.
//
// The life of a transfer: execute() returns at once; then Resolving, Connecting and Connected may
// arrive (each at most once, in that order, any of them may be left out), progress events while the
// body arrives, and finally exactly one of ResponseCompleted or Error. No event is ever delivered from
// inside execute() or cancel(). After ResponseCompleted the whole body is held and getChunk() hands it
// over; after Error responseCode() and responseInfo() say why.
//
// A transfer fails (Error) on anything but a complete, non-empty 2xx reply within the limits below:
// an address that is not http, a host that cannot be reached, a non-2xx status, an empty body, a body
// larger than the size cap, no data for the inactivity timeout, the overall deadline passed, or a
// redirect to another origin (scheme, host and port) or more redirects than allowed.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pelvane {

// The classic transfer states, by their numbers; the others are never reported.
enum class DownloadState {
    Resolving = 1,
    HostResolved = 2,
    Connecting = 3,
    Connected = 4,
    Error = 11,
    ResponseCompleted = 12,
};

struct DownloadLimits {
    // No byte, header or connection step for this long ends the transfer.
    std::chrono::milliseconds inactivityTimeout{30'000};
    // The whole transfer, redirects included, must end within this.
    std::chrono::milliseconds deadline{120'000};
    // A station-year is well under 100 KB.
    std::size_t maxBytes = 2 * 1024 * 1024;
    int maxRedirects = 3;
};

struct DownloadEvents {
    std::function<void(DownloadState)> stateChanged;
    // Bytes of the body received so far, and the announced length (-1 when the server gave none).
    std::function<void(std::int64_t received, std::int64_t total)> progress;
};

class Downloader {
public:
    virtual ~Downloader() = default;

    // Starts a GET of url and returns at once. A transfer still running is cancelled first.
    virtual void execute(const std::string& url, DownloadEvents events) = 0;
    // Ends the running transfer, if any; no further event of it arrives.
    virtual void cancel() = 0;
    // True from execute() until the final event (or cancel()).
    virtual bool busy() const = 0;

    // The address of the last execute(), as the transfer uses it.
    virtual std::string url() const = 0;
    // After ResponseCompleted: the next at most `length` bytes of the body; empty when all were taken.
    virtual std::string getChunk(std::size_t length) = 0;
    // After Error: the HTTP status when one arrived, else 0, and the reason in words a user can read.
    virtual int responseCode() const = 0;
    virtual std::string responseInfo() const = 0;

    virtual const DownloadLimits& limits() const = 0;
};

}  // namespace pelvane

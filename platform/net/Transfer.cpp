/*
 * Carries out one HTTP load on a libcurl easy handle. The constructor turns the request into
 * options; while the handle is driven, the static callbacks parse header lines, pass on body bytes
 * and note the time of the last activity. A callback that stops the load sets a flag first, from
 * which complete() later tells a refused redirect or an overlong body from a real write error.
 * Completion, time-out and cancellation all end in finish(), which reports one end at most.
 */
#include "net/Transfer.h"

#include "foundation/Format.h"
#include "net/HTTPURLResponse.h"
#include "net/URLError.h"
#include "net/URLRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <type_traits>

namespace net {

// curl_easy_setopt is variadic, so a callback with the wrong parameter types could otherwise go
// unnoticed.
static_assert(std::is_same_v<curl_off_t, int64_t>, "progress callback takes curl_off_t as int64_t");

// The easy handle and the header list it points to, released together.
struct Transfer::Handles {
    struct EasyDeleter {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> headers;

    void addHeader(const std::string& line) {
        curl_slist* list = curl_slist_append(headers.get(), line.c_str());
        if (list != nullptr) {
            // Appending to a list that is not empty returns the same head. Without the release,
            // reset() would free the very list it is to keep. On failure the old list stays owned.
            headers.release();
            headers.reset(list);
        }
    }
};

namespace {

std::chrono::steady_clock::duration durationOf(ns::TimeInterval seconds) {
    // Written as a negation so that NaN gets the default as well as zero and negative values.
    if (!(seconds > 0)) {
        seconds = URLRequest::DefaultTimeoutInterval;
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

// A null description makes complete() build the text from libcurl's own message.
struct ErrorText {
    long code;
    const char* description;
};

// libcurl's result as the error of URL loading that users know.
ErrorText errorTextFor(CURLcode result) {
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        return {URLErrorTimedOut, "The request timed out."};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {URLErrorCannotFindHost, "A server with the specified hostname could not be found."};
    case CURLE_COULDNT_CONNECT:
        return {URLErrorCannotConnectToHost, "Could not connect to the server."};
    case CURLE_UNSUPPORTED_PROTOCOL:
        return {URLErrorUnsupportedURL, "unsupported URL"};
    case CURLE_URL_MALFORMAT:
        return {URLErrorBadURL, "bad URL"};
    case CURLE_TOO_MANY_REDIRECTS:
        return {URLErrorHTTPTooManyRedirects, "too many HTTP redirects"};
    case CURLE_PEER_FAILED_VERIFICATION:
        return {URLErrorServerCertificateUntrusted, "The certificate for this server is invalid."};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return {URLErrorSecureConnectionFailed,
                "An SSL error has occurred and a secure connection to the server cannot be made."};
    // These all mean that an exchange broke off, for example with fewer bytes than were announced.
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return {URLErrorNetworkConnectionLost, "The network connection was lost."};
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return {URLErrorBadServerResponse, "The server returned an answer that could not be read."};
    default:
        return {URLErrorUnknown, nullptr};
    }
}

} // namespace

void Transfer::initialiseLibrary() {
    // Transfers may be made on several threads; call_once lets one of them initialise and makes
    // the others wait until that is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Transfer::Transfer(const URLRequest& request, ns::TimeInterval timeoutInterval, Events events)
    : _handles(std::make_unique<Handles>()), _events(std::move(events)),
      _timeout(durationOf(timeoutInterval)), _lastActivity(std::chrono::steady_clock::now()) {
    initialiseLibrary();
    _address = request.URL() ? request.URL()->absoluteString() : std::string();
    _handles->easy.reset(curl_easy_init());
    CURL* easy = _handles->easy.get();
    if (easy == nullptr) {
        // The transfer stays without a handle; the network thread notices the null and completes
        // it with an error.
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, _address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have a list of their own, so that one cannot lead to another scheme such as ftp.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A negative limit would mean "unlimited" to libcurl, so it becomes 0, with which the first
    // redirect ends the load in an error.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(request.maximumRedirects(), 0)));
    if (request.followsRedirectsWithinOriginOnly()) {
        // Stays null otherwise, and headerLine() then lets every redirect pass.
        _origin = request.URL();
    }
    // 0 stands for no limit, and negative values are treated alike.
    _maximumLength = std::max<int64_t>(request.maximumResponseLength(), 0);
    if (request.resourceTimeoutInterval() > 0) {
        // libcurl ends the whole load itself, as timed out, once this has passed.
        double milliseconds = std::clamp(request.resourceTimeoutInterval() * 1000, 1.0, 1e12);
        // At least 1 ms, because 0 would switch the limit off: 0.0002 s becomes 1 ms. The upper
        // bound keeps huge intervals from overflowing the conversion.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(milliseconds));
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being contacted.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for time-outs, which do not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A proxy's answer to CONNECT would otherwise reach headerCallback and be reported as an
    // answer of the server.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    const std::string& method = request.HTTPMethod();
    const ns::Data& body = request.HTTPBody();
    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method != "GET" || body.length() > 0) {
        // CUSTOMREQUEST changes only the method's name; the POST options below are what send a
        // body. A PUT with 10 bytes is thus a POST under another name, and a DELETE without a body
        // a GET under another name.
        if (method != "POST") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        if (method == "POST" || body.length() > 0) {
            // The size has to be set before the copy, which takes that many bytes; without it
            // libcurl would stop at the first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.length()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS,
                             body.length() > 0 ? reinterpret_cast<const char*>(body.bytes()) : "");
        }
    }

    bool expectGiven = false;
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        expectGiven = expectGiven || strcasecmp(name.c_str(), "Expect") == 0;
        _handles->addHeader(name + ": " + value);
    }
    if (!expectGiven) {
        // No "Expect: 100-continue" pause before a body.
        _handles->addHeader("Expect:");
    }
    // libcurl keeps the pointer and does not copy the list, which is why the list is stored next
    // to the handle.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _handles->headers.get());

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::headerCallback);
    // The handle now refers to this object, which must therefore stay at its address for as long
    // as the handle is in use.
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::writeCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::progressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // Progress reports are off by default; without this line progressCallback would never run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

Transfer::~Transfer() = default;

void* Transfer::easyHandle() const {
    return _handles->easy.get();
}

size_t Transfer::headerCallback(char* bytes, size_t size, size_t count, void* transfer) {
    auto* self = static_cast<Transfer*>(transfer);
    self->_lastActivity = std::chrono::steady_clock::now();
    // Any count other than the one passed in makes libcurl stop with CURLE_WRITE_ERROR; 0 does so
    // here.
    return self->headerLine(std::string(bytes, size * count)) ? size * count : 0;
}

size_t Transfer::writeCallback(char* bytes, size_t size, size_t count, void* transfer) {
    auto* self = static_cast<Transfer*>(transfer);
    self->_lastActivity = std::chrono::steady_clock::now();
    // Asked before the bytes are counted: libcurl delivers a paused piece again later, and it
    // would count twice.
    if (self->_events.acceptsData && !self->_events.acceptsData()) {
        return CURL_WRITEFUNC_PAUSE;
    }
    self->_bodyLength += static_cast<int64_t>(size * count);
    // Exactly the maximum is still accepted. With a limit of 100, pieces of 60 and 50 bytes make
    // 110: the first has been handed on, the second is not.
    if (self->_maximumLength > 0 && self->_bodyLength > self->_maximumLength) {
        self->_tooLong = true;
        return 0;
    }
    if (self->_events.didReceiveBytes) {
        // The bytes lie in libcurl's buffer and are valid only during this call.
        self->_events.didReceiveBytes(bytes, size * count);
    } else if (self->_events.didReceiveData) {
        self->_events.didReceiveData(ns::Data::dataWithBytesLength(bytes, size * count));
    }
    return size * count;
}

int Transfer::progressCallback(void* transfer, int64_t, int64_t downloaded, int64_t, int64_t uploaded) {
    // Uploaded bytes count as progress too, so a slow body upload does not time out.
    auto* self = static_cast<Transfer*>(transfer);
    // libcurl also calls this when nothing moves. Counting every call as activity would keep an
    // idle load from ever timing out.
    if (downloaded + uploaded != self->_progressSeen) {
        self->_progressSeen = downloaded + uploaded;
        self->_lastActivity = std::chrono::steady_clock::now();
    }
    return 0;
}

// Takes one header line at a time: a status line opens a head, fields are gathered, and an empty
// line closes the head and reports the response. With redirects this happens once for each answer.
// Returning false stops the load.
bool Transfer::headerLine(const std::string& line) {
    std::string text = trimmedHeaderText(line);
    if (text.compare(0, 5, "HTTP/") == 0) {
        // A status line opens the head of a new answer.
        _inHead = true;
        _headFields.clear();
        // The length limit counts for each answer on its own, not for a chain of redirects
        // together.
        _bodyLength = 0;
        size_t space = text.find(' ');
        // "HTTP/1.1 404 Not Found" gives 404, as strtol stops at the next blank. A line without a
        // blank gives 0.
        _status = space == std::string::npos ? 0 : std::strtol(text.c_str() + space + 1, nullptr, 10);
        return true;
    }
    if (!_inHead) {
        return true; // trailers after a chunked body
    }
    if (text.empty()) {
        _inHead = false;
        if (_status >= 100 && _status < 200) {
            return true; // an interim answer (100 Continue) announces nothing
        }
        char* effective = nullptr;
        // After a redirect this is the address of the current answer, no longer the one in the
        // request.
        curl_easy_getinfo(_handles->easy.get(), CURLINFO_EFFECTIVE_URL, &effective);
        auto url = URL::URLWithString(effective != nullptr ? effective : _address);
        // A redirect that would leave the origin ends the load with its own
        // answer, before libcurl follows it.
        auto location = valueOfHeaderField(_headFields, "Location");
        bool refuse = false;
        if (_origin && _status >= 300 && _status < 400 && location && url) {
            auto target = url->URLByResolvingReference(*location);
            // Compared with the origin of the request, not of the previous hop. A target that
            // cannot be resolved is refused too.
            refuse = !target || !target->hasSameOriginAs(*_origin);
        }
        if (_events.didReceiveResponse) {
            // Moves the fields away, so the redirect has to be judged before this point; location
            // is a copy.
            _events.didReceiveResponse(
                std::make_shared<HTTPURLResponse>(url, _status, std::move(_headFields)));
        }
        _headFields.clear();
        if (refuse) {
            // Lets complete() treat the write error that follows as a normal end, since the
            // redirect's own answer has been reported.
            _refusedRedirect = true;
            return false;
        }
        return true;
    }
    size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return true;
    }
    std::string name = text.substr(0, colon);
    size_t valueStart = text.find_first_not_of(" \t", colon + 1);
    std::string value = valueStart == std::string::npos ? std::string() : text.substr(valueStart);
    // The map ignores case, so "Vary: a" followed by "vary: b" becomes one field "Vary" with the
    // value "a, b".
    auto [it, inserted] = _headFields.emplace(name, value);
    if (!inserted) {
        it->second += ", " + value;
    }
    return true;
}

void Transfer::complete(int resultCode) {
    auto result = static_cast<CURLcode>(resultCode);
    // libcurl reports the same write error for every stop from a callback; only the flags tell the
    // reasons apart.
    if (result == CURLE_OK || (result == CURLE_WRITE_ERROR && _refusedRedirect)) {
        finish(nullptr);
        return;
    }
    if (result == CURLE_WRITE_ERROR && _tooLong) {
        finish(URLError::errorWithCodeDescriptionFailingURL(
            URLErrorDataLengthExceedsMaximum,
            ns::format("The answer is longer than %lld bytes, the most it may hold.",
                       static_cast<long long>(_maximumLength)),
            _address));
        return;
    }
    ErrorText text = errorTextFor(result);
    std::string description = text.description != nullptr
                                  ? std::string(text.description)
                                  : ns::format("A network error occurred: %s.", curl_easy_strerror(result));
    finish(URLError::errorWithCodeDescriptionFailingURL(text.code, description, _address));
}

void Transfer::timeOut() {
    // Gives the same error as libcurl's own limit on the whole load.
    complete(CURLE_OPERATION_TIMEDOUT);
}

void Transfer::cancelled() {
    finish(URLError::errorWithCodeDescriptionFailingURL(URLErrorCancelled, "cancelled", _address));
}

void Transfer::finish(std::shared_ptr<ns::Error> error) {
    // The first end wins; a later completion, time-out or cancellation reports nothing.
    if (_completed) {
        return;
    }
    _completed = true;
    // Moved out before the call, so that this object no longer holds the callbacks and what they
    // captured is released when this method returns.
    Events events = std::move(_events);
    _events = {};
    if (events.didComplete) {
        events.didComplete(std::move(error));
    }
}

} // namespace net

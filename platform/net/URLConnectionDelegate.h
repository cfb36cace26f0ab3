#pragma once

#include "foundation/Data.h"
#include "foundation/Error.h"

#include <memory>

namespace net {

class URLConnection;
class URLResponse;

// What a connection tells its delegate, on the run loop of the thread that
// started it: a response per answer (a further one means the data starts
// afresh), the data pieces in arrival order, then exactly one of failure or
// finish. Nothing comes after that, nor after cancel.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;

    virtual void connectionDidReceiveResponse(URLConnection&, const std::shared_ptr<URLResponse>&) {}
    virtual void connectionDidReceiveData(URLConnection&, const ns::Data&) {}
    virtual void connectionDidFailWithError(URLConnection&, const std::shared_ptr<ns::Error>&) {}
    virtual void connectionDidFinishLoading(URLConnection&) {}
};

} // namespace net

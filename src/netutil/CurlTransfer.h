// What the request object and LeggiURL share on top of libcurl: one global initialisation,
// the options every transfer gets (agent, protocols, redirects, time limits, TLS checks) and a
// transfer that succeeds only on a success status with the whole body read within the cap.
#pragma once

#include "netutil/NTDownloadRequest.h"

#include <curl/curl.h>
#include <memory>
#include <string>

namespace sq::netutil {

struct CurlEasyDelete {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDelete>;

// A fresh handle with the common options, or null when libcurl cannot make one.
CurlEasy NewTransfer();

// Runs the transfer set up on `handle` within `limits`, collecting the body into `body` (emptied
// first). False on a transport error, a status other than 2xx, or a body beyond the cap; `body` is
// then empty.
bool PerformTransfer(CURL* handle, const TransferLimits& limits, std::string& body);

} // namespace sq::netutil

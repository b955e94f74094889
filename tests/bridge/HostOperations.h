// The game's host calls as one table, for every test of a host: each bridge operation with the
// host method it calls and what is seen of it.
#pragma once

#include "host/Host.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct HostCall {
    host::HostClass cls;
    std::string method;
    std::string signature;
    std::optional<std::string> argument;

    bool operator==(const HostCall&) const = default;
};

void PrintTo(const HostCall& call, std::ostream* os);

struct HostOperation {
    const char* name;
    std::function<void()> run;
    HostCall call;
    std::string event;                     // what the recording host writes into the trace
    std::vector<std::string> logsMissing;  // the log lines when the host lacks the method
    std::vector<std::string> logsNoHost;   // the log lines when there is no host
};

// Every operation of demoClass and GoogleAnalytics, once.
std::vector<HostOperation> hostOperations();

}  // namespace testsupport

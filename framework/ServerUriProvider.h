#pragma once
// Configuration server addresses and the request headers used with them. The addresses are
// settings ("configServerProd", "configServerAlpha"); their defaults never resolve.

#include <map>
#include <string>

namespace VantaSubmodules::VantaCommon::Config {

// The configuration servers.
enum class ServerId { Prod = 0, Alpha = 1 };

class ServerUriProvider {
public:
    // Prod: the TLS-secured production endpoint (path "/config"); Alpha: the test endpoint, a
    // host with the path "/AppConfigs" without a scheme.
    static std::string Uri(ServerId serverId);
    // Header name -> value: one "User-Agent" entry.
    static const std::map<std::string, std::string>& Headers();
};

}  // namespace VantaSubmodules::VantaCommon::Config

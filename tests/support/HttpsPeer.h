#pragma once
// An https server on loopback (tests/ui/peers/image_server.py) serving the files of its root folder,
// with a self-signed certificate for 127.0.0.1 made by the openssl command line. A test trusts it by
// passing cert() to engine::WebRequest::setTrustedCertificates, and only while the test runs.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace testsupport {

class HttpsPeer {
 public:
  HttpsPeer();
  ~HttpsPeer();
  HttpsPeer(const HttpsPeer&) = delete;
  HttpsPeer& operator=(const HttpsPeer&) = delete;

  bool running() const { return port_ > 0; }
  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::filesystem::path root() const { return folder_.path() / "root"; }
  const std::string& cert() const { return cert_; }
  // Every requested path so far, in order.
  std::vector<std::string> requests() const;

 private:
  TempDir folder_;
  std::string cert_;
  bool made_ = false;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testsupport

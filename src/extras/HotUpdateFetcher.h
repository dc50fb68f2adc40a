#pragma once
// Downloads the files a checksum list names ("name:md5" lines) from a content server into a download
// folder. A file is kept only once its MD5 matches the list; a mismatch removes the download and logs.
// Names that would leave the folder ("../x", absolute paths) and names the list lacks are refused before
// any request. The server is reached through engine::WebRequest and its https and certificate checks.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace PelkFramework {

class HotUpdateFetcher : public engine::Behaviour {
 public:
  enum class Outcome { Kept, Refused, Mismatch, Failed };
  using Done = std::function<void(Outcome)>;

  // baseUrl + "/" + name into folder/name; done runs once, on the main thread.
  void FetchListed(const std::string& baseUrl, const std::string& folder, const std::string& checksumList,
                   const std::string& name, Done done);

 private:
  engine::Routine Fetch(std::string url, std::string target, std::string expectedMd5, Done done);
};

}  // namespace PelkFramework

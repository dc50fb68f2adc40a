// Arbitrary text as an FTP server's reply lines, into the FTP client's readers of SIZE and PWD: no crash,
// a size read is never negative, and a folder read is shorter than the replies.
// fuzz-options: -max_len=4096
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "extras/FTPUtil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string replies(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = Foundation::FTPUtil::SizeFromReplies(replies); bytes && *bytes < 0) std::abort();
  if (Foundation::FTPUtil::DirectoryFromReplies(replies).size() >= replies.size() && !replies.empty())
    std::abort();
  engine::Log::clearRecorded();
  return 0;
}

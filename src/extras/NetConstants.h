#pragma once
// The socket client's frame header, error codes and frame record.
#include <cstdint>
#include <vector>

namespace PelkFramework::NetWork {

struct Constants {
  static constexpr int HEAD_DATA_LEN = 4;  // width of the length field
  static constexpr int HEAD_TYPE_LEN = 4;  // width of the protocol field
  static constexpr int HEAD_LEN = HEAD_DATA_LEN + HEAD_TYPE_LEN;
  static constexpr int PING_PROTO_CODE = 1;
  // Largest frame a peer may announce (header included), unless the client is told otherwise.
  static constexpr int MAX_FRAME_LEN = 16 * 1024 * 1024;
};

// The codes OnErrorCode reports.
enum class NetErrorEnum : int {
  BeginConnectError = 1,
  ConnnectedError = 2,
  SendMsgError = 3,
  ReceiveError = 4
};

enum class eProtocalCommand : int { sc_ping = 4096, sc_message = 8192 };

// One frame cut from the receive buffer.
struct sSocketData {
  std::vector<uint8_t> data;  // the payload
  int protocal = 0;
  int buffLength = 0;  // the whole frame
  int dataLength = 0;  // the payload
};

// One received message waiting for the main thread.
struct NetMessageData {
  int protocol = 0;
  std::vector<uint8_t> eventData;
};

}  // namespace PelkFramework::NetWork

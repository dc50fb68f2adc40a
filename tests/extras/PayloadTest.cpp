/*
 * Pins down the byte layout of network payloads and the way a stream is cut back into frames.
 * ByteBuffer cases compare written bytes with literal ones and read them back, and Converter cases
 * fix which direction swaps bytes. DataBuffer is fed frames built by a local helper, whole, in
 * batches or in pieces, and GetData is called until it reports that no complete frame is left. A
 * frame's length field counts its own 8 header bytes as well as the payload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "extras/ByteBuffer.h"
#include "extras/Converter.h"
#include "extras/DataBuffer.h"

using PelkFramework::NetWork::ByteBuffer;
using PelkFramework::NetWork::Converter;
using PelkFramework::NetWork::DataBuffer;
using PelkFramework::NetWork::sSocketData;
using Bytes = std::vector<uint8_t>;

namespace {

struct Encoding {
  std::string name;
  std::function<void(ByteBuffer&)> write;
  Bytes bytes;
  // May be empty, as for Boolean, in which case just the written bytes are compared.
  std::function<bool(ByteBuffer&)> readsBack;
};

class ByteBufferEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(ByteBufferEncoding, WritesTheseBytesAndReadsThemBack) {
  const Encoding& e = GetParam();
  ByteBuffer out;
  e.write(out);
  EXPECT_EQ(out.ToBytes(), e.bytes);
  if (e.readsBack) {
    ByteBuffer in{std::span<const uint8_t>(e.bytes)};
    EXPECT_TRUE(e.readsBack(in));
    // One more read has to throw, which proves that reading back consumed the whole encoding and
    // left nothing over.
    EXPECT_THROW(in.ReadByte(), std::out_of_range);
  }
}

// Integers and counts are little-endian, but Float and Double are big-endian: 1.f is 0x3F800000
// and is written 3F 80 00 00. A String has a 2-byte count of UTF-8 bytes, not characters, so "é1"
// counts 3.
INSTANTIATE_TEST_SUITE_P(
    Each, ByteBufferEncoding,
    ::testing::Values(Encoding{"Byte",
                               [](ByteBuffer& b) { b.WriteByte(0xFE); },
                               {0xFE},
                               [](ByteBuffer& b) { return b.ReadByte() == 0xFE; }},
                      Encoding{"Boolean",
                               [](ByteBuffer& b) {
                                 b.WriteBoolean(true);
                                 b.WriteBoolean(false);
                               },
                               {1, 0},
                               nullptr},
                      Encoding{"Short",
                               [](ByteBuffer& b) { b.WriteShort(-2); },
                               {0xFE, 0xFF},
                               [](ByteBuffer& b) { return b.ReadShort() == -2; }},
                      Encoding{"uShort",
                               [](ByteBuffer& b) { b.WriteuShort(0x1234); },
                               {0x34, 0x12},
                               [](ByteBuffer& b) { return b.ReaduShort() == 0x1234; }},
                      Encoding{"Int",
                               [](ByteBuffer& b) { b.WriteInt(0x01020304); },
                               {4, 3, 2, 1},
                               [](ByteBuffer& b) { return b.ReadInt() == 0x01020304; }},
                      Encoding{"uInt",
                               [](ByteBuffer& b) { b.WriteuInt(0xFFFFFFFEu); },
                               {0xFE, 0xFF, 0xFF, 0xFF},
                               [](ByteBuffer& b) { return b.ReaduInt() == 0xFFFFFFFEu; }},
                      Encoding{"Long", [](ByteBuffer& b) { b.WriteLong(-1); }, Bytes(8, 0xFF),
                               [](ByteBuffer& b) { return b.ReadLong() == -1; }},
                      Encoding{"uLong",
                               [](ByteBuffer& b) { b.WriteuLong(1); },
                               {1, 0, 0, 0, 0, 0, 0, 0},
                               [](ByteBuffer& b) { return b.ReaduLong() == 1; }},
                      Encoding{"Float",
                               [](ByteBuffer& b) { b.WriteFloat(1.f); },
                               {0x3F, 0x80, 0, 0},
                               [](ByteBuffer& b) { return b.ReadFloat() == 1.f; }},
                      Encoding{"Double",
                               [](ByteBuffer& b) { b.WriteDouble(-2.0); },
                               {0xC0, 0, 0, 0, 0, 0, 0, 0},
                               [](ByteBuffer& b) { return b.ReadDouble() == -2.0; }},
                      Encoding{"String",
                               [](ByteBuffer& b) { b.WriteString("é1"); },
                               {3, 0, 0xC3, 0xA9, '1'},
                               [](ByteBuffer& b) { return b.ReadString() == "é1"; }},
                      Encoding{"Bytes",
                               [](ByteBuffer& b) {
                                 // The count takes four bytes here, against two for a String, so
                                 // two bytes of data become six.
                                 b.WriteBytes(Bytes{9, 8});
                               },
                               {2, 0, 0, 0, 9, 8},
                               [](ByteBuffer& b) {
                                 return b.ReadBytes() == Bytes{9, 8};
                               }}),
    [](const auto& tested) { return tested.param.name; });

TEST(ByteBuffer, RefusesWhatItsCountsCannotCarry) {
  ByteBuffer out;
  // The 2-byte count ends at 65535, so 65536 is the first length it cannot hold.
  EXPECT_THROW(out.WriteString(std::string(65536, 'x')), std::length_error);
  // Read as a signed count these four bytes are -1, which must be refused before it is used as a
  // size.
  Bytes negative{0xFF, 0xFF, 0xFF, 0xFF};
  ByteBuffer in{std::span<const uint8_t>(negative)};
  EXPECT_THROW(in.ReadBytes(), std::out_of_range);
  // Passing nullopt gives an empty buffer that is ready for writing.
  ByteBuffer writer(std::nullopt);
  writer.WriteByte(1);
  EXPECT_EQ(writer.ToBytes(), Bytes{1});
  Bytes data{1, 2, 3};
  EXPECT_EQ(ByteBuffer::flip(data), (Bytes{3, 2, 1}));
}

// The expected values assume a little-endian host: going to big-endian reverses the bytes, going
// to little-endian changes nothing.
TEST(Converter, SwapsOnlyTowardsBigEndian) {
  EXPECT_EQ(Converter::GetBigEndian(int32_t{0x01020304}), 0x04030201);
  EXPECT_EQ(Converter::GetBigEndian(uint16_t{0x1234}), 0x3412);
  EXPECT_EQ(Converter::GetBigEndian(int64_t{1}), int64_t{1} << 56);
  // A byte-swapped float has no useful value to compare with, so swapping twice must give back the
  // original.
  EXPECT_EQ(Converter::GetBigEndian(Converter::GetBigEndian(1.5f)), 1.5f);
  EXPECT_EQ(Converter::swapByteOrder(uint32_t{0xAABBCCDD}), 0xDDCCBBAAu);
  EXPECT_EQ(Converter::GetLittleEndian(int32_t{0x01020304}), 0x01020304);
  EXPECT_EQ(Converter::GetLittleEndian(2.5), 2.5);
}

// Builds a frame from a little-endian length, a little-endian protocol and the payload. The length
// is passed in rather than computed, so a test can announce a size that the payload does not have.
Bytes frame(int32_t length, int32_t protocol, Bytes payload) {
  Bytes out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(protocol) >> (8 * i)));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

TEST(DataBuffer, KeepsItsStorageForSteadyTrafficAndShrinksAfterALargeFrame) {
  // A requested size of 0 is raised to the minimum of 1024.
  DataBuffer buffer(0);
  EXPECT_EQ(buffer.MinBuffLen(), 1024);
  sSocketData out;
  Bytes small = frame(8 + 248, 2, Bytes(248, 1));
  Bytes chunk;
  // 16 frames of 256 bytes make 4096, well over the minimum, so the storage has to grow on the
  // first add.
  for (int i = 0; i < 16; ++i) chunk.insert(chunk.end(), small.begin(), small.end());
  buffer.AddBuffer(chunk);
  const int capacity = buffer.Capacity();
  for (int round = 0; round < 3; ++round) {
    // The first round drains the chunk added above; later rounds add the same amount again and
    // must not change the capacity.
    if (round > 0) buffer.AddBuffer(chunk);
    int frames = 0;
    while (buffer.GetData(out)) ++frames;
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(buffer.Capacity(), capacity);
  }
  // 200,008 bytes in total. Once this frame is taken out the buffer is empty and drops back to
  // 1024, so one large frame does not hold its memory.
  Bytes large = frame(8 + 200000, 3, Bytes(200000, 2));
  buffer.AddBuffer(large);
  ASSERT_TRUE(buffer.GetData(out));
  EXPECT_EQ(out.dataLength, 200000);
  EXPECT_EQ(buffer.Capacity(), 1024);
  EXPECT_EQ(buffer.CurBuffPosition(), 0);
}

TEST(DataBuffer, AnIncompleteFrameWaitsAndABadLengthThrows) {
  // The second argument is the longest frame accepted, here 100 bytes.
  DataBuffer buffer(1024, 100);
  sSocketData out;
  Bytes f = frame(12, 0x00070004, {1, 2, 3, 4});
  // 7 bytes are one short of the header, so not even the protocol is complete. At 11 the header is
  // there but one payload byte is missing, and the twelfth completes the frame.
  buffer.AddBuffer(f.data(), 7);
  EXPECT_FALSE(buffer.GetData(out));
  buffer.AddBuffer(f.data() + 7, 4);
  EXPECT_FALSE(buffer.GetData(out));
  buffer.AddBuffer(f.data() + 11, 1);
  ASSERT_TRUE(buffer.GetData(out));
  // The protocol went out as 0x00070004 and comes back as 4: only the low 16 bits are kept.
  EXPECT_EQ(out.protocal, 4);
  EXPECT_EQ(out.buffLength, 12);
  EXPECT_EQ(out.data, (Bytes{1, 2, 3, 4}));
  // Only the 8 header bytes are added. The length of 101 must be rejected from the header alone,
  // without waiting for a payload.
  Bytes tooLong = frame(101, 1, {});
  buffer.AddBuffer(tooLong);
  EXPECT_THROW(buffer.GetData(out), PelkFramework::NetWork::FrameLengthError);
}

}  // namespace

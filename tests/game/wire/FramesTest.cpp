/*
 * Checks the binary frames exchanged with the server and the Base64 text that carries them.
 * Requests and replies have different layouts, and reading differs too: a request is read strictly
 * and refused if broken, while a reply is read leniently with missing bytes as zero. Expected
 * bytes are written out in hex, so a change of layout fails even if encoder and decoder still
 * agree.
 */
#include <gtest/gtest.h>

#include "kxcore/wire/Base64.h"
#include "kxcore/wire/Frames.h"

namespace {
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char shifted right would index before the digits.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
}  // namespace

TEST(FramesTest, TheFirstRequestOfARun) {
  kx::RequestFrame frame;
  frame.seqId = 1;
  frame.msgId = 1001;
  const std::string raw = kx::encodeRequestFrame(frame);
  // The 16-byte header is two marker bytes 0A, a 4-byte body length, the 8-byte seqId and the
  // 2-byte msgId, where E9 03 is 1001. The token follows; left unset, it is 19 spaces.
  EXPECT_EQ(hex(raw),
            "0A 0A 00 00 00 00 01 00 00 00 00 00 00 00 E9 03 "
            "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20");
  EXPECT_EQ(kx::base64Encode(raw), "CgoAAAAAAQAAAAAAAADpAyAgICAgICAgICAgICAgICAgICA=");
}

TEST(FramesTest, ATokenAndABodyFollowTheHeader) {
  kx::RequestFrame frame;
  frame.seqId = 7;
  frame.msgId = 1007;
  frame.token = "tok-123";
  // The explicit length keeps the body binary, independent of any terminating zero.
  frame.body = std::string("\x08\x02", 2);
  const std::string raw = kx::encodeRequestFrame(frame);
  ASSERT_EQ(raw.size(), 16u + 7 + 2);
  // The length field counts the body alone. The token has no length of its own: it is what lies
  // between header and body, here 25 - 16 - 2 = 7 bytes.
  EXPECT_EQ(hex(raw.substr(2, 4)), "02 00 00 00");
  EXPECT_EQ(raw.substr(16), "tok-123" + frame.body);

  auto back = kx::decodeRequestFrame(raw);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seqId, 7u);
  EXPECT_EQ(back->msgId, 1007);
  EXPECT_EQ(back->token, "tok-123");
  EXPECT_EQ(back->body, frame.body);
}

TEST(FramesTest, StrictRequestReadingRefusesBrokenFrames) {
  kx::RequestFrame frame;
  frame.body = "abc";
  const std::string good = kx::encodeRequestFrame(frame);
  std::string badMarker = good;
  badMarker[1] = 0x0B;
  std::string longBody = good;
  longBody[2] = 100;
  // The good frame has 16 + 19 + 3 = 38 bytes. 15 bytes are one short of a header, and a claimed
  // body of 100 exceeds the 22 bytes after it.
  const std::string broken[] = {"", good.substr(0, 15), badMarker, longBody};
  for (const auto& bytes : broken) EXPECT_FALSE(kx::decodeRequestFrame(bytes)) << hex(bytes);

  // The body length may take all the room after the header: the token is then empty.
  std::string noToken = good.substr(0, 16) + "abc";
  auto read = kx::decodeRequestFrame(noToken);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->token, "");
  EXPECT_EQ(read->body, "abc");
}

TEST(FramesTest, TheSuccessReplyToTheFirstRequest) {
  const std::string text = "AAAAAAAAAukDAQAAAAAAAAA=";
  const std::string raw = kx::base64Decode(text);
  // A reply has six leading bytes, then the result code in one byte, msgId in two and seqId in
  // eight, 17 in all before the body. The zeros where markers would stand do not stop the reading.
  EXPECT_EQ(hex(raw), "00 00 00 00 00 00 02 E9 03 01 00 00 00 00 00 00 00");
  const kx::ResponseFrame frame = kx::decodeResponseFrame(raw);
  EXPECT_EQ(frame.resultCode, 2);
  EXPECT_EQ(frame.msgId, 1001);
  EXPECT_EQ(frame.seqId, 1u);
  EXPECT_EQ(frame.body, "");

  std::string broken;
  // Line breaks every 8 characters must not change the decoded bytes.
  for (size_t i = 0; i < text.size(); i += 8) broken += text.substr(i, 8) + "\r\n";
  EXPECT_EQ(kx::base64Decode(broken), raw);
}

TEST(FramesTest, ResponseFramesWriteMarkersAndBodyLengthAndReadBack) {
  kx::ResponseFrame frame;
  frame.resultCode = 4;
  frame.msgId = 1019;
  // Eight different bytes, so a lost or swapped byte of the seqId would show.
  frame.seqId = 0x1122334455667788ULL;
  frame.body = "payload";
  const std::string raw = kx::encodeResponseFrame(frame);
  EXPECT_EQ(hex(raw.substr(0, 6)), "0A 0A 07 00 00 00");
  const kx::ResponseFrame back = kx::decodeResponseFrame(raw);
  EXPECT_EQ(back.resultCode, 4);
  EXPECT_EQ(back.msgId, 1019);
  EXPECT_EQ(back.seqId, frame.seqId);
  EXPECT_EQ(back.body, "payload");
}

TEST(FramesTest, ShortRepliesReadMissingBytesAsZero) {
  struct Case {
    std::string raw;
    int resultCode;
    int msgId;
    uint64_t seqId;
  };
  // A field cut in half keeps the bytes it has: E9 without its 03 reads as 0xE9, not 1001. The
  // lengths are given explicitly because the literals contain zero bytes, which would otherwise
  // end them.
  const Case cases[] = {
      {"", 0, 0, 0},
      {std::string(6, '\x09'), 0, 0, 0},           // fewer than 7 bytes: no result code
      {std::string("\0\0\0\0\0\0\x02\xE9", 8), 2, 0xE9, 0},
      {std::string("\0\0\0\0\0\0\x02\xE9\x03\x05", 10), 2, 1001, 5},
  };
  for (const auto& c : cases) {
    const kx::ResponseFrame frame = kx::decodeResponseFrame(c.raw);
    EXPECT_EQ(frame.resultCode, c.resultCode) << hex(c.raw);
    EXPECT_EQ(frame.msgId, c.msgId) << hex(c.raw);
    EXPECT_EQ(frame.seqId, c.seqId) << hex(c.raw);
    EXPECT_EQ(frame.body, "") << hex(c.raw);
  }
}

TEST(Base64Test, PaddingFollowsTheLengthAndDecodingIsLenient) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kx::base64Encode(c.bytes), c.text);
    EXPECT_EQ(kx::base64Decode(c.text), c.bytes);
  }
  struct Lenient {
    std::string text;
    std::string bytes;
  };
  // Since "-" and "_" are dropped and not mapped to "+" and "/", text in the URL-safe alphabet
  // does not decode to its original bytes. A lone "Z" carries 6 bits, too few for a byte.
  const Lenient lenient[] = {
      {"Zm 9v\nYm-F_y", "foobar"},  // spaces, line breaks, "-" and "_" are dropped
      {"Z=m=9=v", "foo"},           // every "=" is dropped wherever it stands
      {"Zm9vY", "foo"},             // a final group of fewer than 8 bits is dropped
      {"Z", ""},
      {"***", ""},
  };
  for (const auto& c : lenient) EXPECT_EQ(kx::base64Decode(c.text), c.bytes) << c.text;
}

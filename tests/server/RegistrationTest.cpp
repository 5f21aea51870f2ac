/*
 * Sends registrations that lack an identity or carry an unfit name, and checks that each is
 * refused without a token and leaves no account behind. Then the longest permitted name registers
 * under the same identity.
 */
#include <string>

#include "ServerFixture.h"

namespace {

using RegistrationTest = ServerFixture;

TEST_F(RegistrationTest, ARegistrationWithoutAnIdentityOrAProperNameIsRefused) {
  const Value good = {{"channel", 6173}, {"userName", "飞行员"}, {"channelUId", 777}, {"headId", 2}};
  // Each case changes one field of a copy of the good request, so nothing else can be the reason
  // for its refusal.
  auto with = [&](const char* key, Value value) {
    Value request = good;
    request[key] = std::move(value);
    return request;
  };
  struct Case {
    const char* what;
    Value request;
  };
  // A Chinese character here takes three bytes, so five and a digit make 16. The NUL case gives
  // its length, or the string would end after "a".
  const Case refused[] = {
      {"empty body", Value::object()},
      {"no channel", with("channel", 0)},
      {"negative channelUId", with("channelUId", -5)},
      {"no channelUId", with("channelUId", 0)},
      {"empty name", with("userName", "")},
      {"16 bytes", with("userName", "一二三四五6")},
      {"NUL", with("userName", std::string("a\0b", 3))},
      {"ESC", with("userName", "a\x1b[31m")},
      {"newline", with("userName", "a\nb")},
      {"DEL", with("userName", "a\x7f")},
      {"C1 control", with("userName", "a\xc2\x85")},
  };
  ServerTestClient c = client();
  for (const Case& k : refused) {
    const auto reply = c.send(11, k.request);
    EXPECT_EQ(reply.resultCode, 2) << k.what;
    EXPECT_EQ(result(reply), 2) << k.what;
    EXPECT_EQ(engine::getString(reply.body, "token"), "") << k.what;
  }
  EXPECT_EQ(c.send(12, Value::object()).body.value("result", 0), 2) << "no account for an empty login";
  // The refused requests carrying 777 created no account for it.
  EXPECT_EQ(c.login(777), 2);

  ASSERT_EQ(c.registerAccount(777, "一二三四五"), 1) << "15 bytes is the longest name";
  EXPECT_EQ(engine::getString(player(c), "userName"), "一二三四五");
}

}  // namespace

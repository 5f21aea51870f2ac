/*
 * Builds node timers from engine actions: a delay followed by a call, run once or wrapped in an
 * endless repeat. The overloads for plain functions wrap them to take and ignore the node, then
 * forward, so the null-node check sits only in the overloads that call runAction.
 */
#include "kxcore/tools/Timers.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

namespace kx {
namespace {

engine::ActionPtr waitThenCall(TimerCallback callback, double seconds) {
  return engine::Sequence::create(engine::DelayTime::create(seconds),
                                  engine::CallFunc::create(engine::CallFunc::NodeFn(std::move(callback))));
}

TimerCallback ignoringNode(std::function<void()> callback) {
  return [callback = std::move(callback)](engine::Node*) {
    // An empty function gives a timer that waits and does nothing; calling it unchecked would
    // throw std::bad_function_call.
    if (callback) callback();
  };
}

}  // namespace

engine::ActionPtr scheduleOnce(engine::Node* node, TimerCallback callback, double seconds) {
  if (!node) return nullptr;
  return node->runAction(waitThenCall(std::move(callback), seconds));
}

engine::ActionPtr scheduleOnce(engine::Node* node, std::function<void()> callback, double seconds) {
  return scheduleOnce(node, ignoringNode(std::move(callback)), seconds);
}

engine::ActionPtr scheduleForever(engine::Node* node, TimerCallback callback, double seconds) {
  if (!node) return nullptr;
  // The delay is part of what repeats: 2 seconds gives calls near 2, 4 and 6.
  return node->runAction(engine::RepeatForever::create(waitThenCall(std::move(callback), seconds)));
}

engine::ActionPtr scheduleForever(engine::Node* node, std::function<void()> callback, double seconds) {
  return scheduleForever(node, ignoringNode(std::move(callback)), seconds);
}

}  // namespace kx

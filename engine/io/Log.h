#pragma once
// The engine's two output channels: the console log and the error channel.
// Tests capture both with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void info(std::string_view line);
  static void error(std::string_view line);

  // Replaces the sink of a channel; an empty sink restores the default (stdout / stderr).
  static void setInfoSink(Sink sink);
  static void setErrorSink(Sink sink);
};

// Collects every line of both channels while it lives; restores the previous sinks after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  bool hasLine(std::string_view part) const;   // a console line containing `part`
  bool hasError(std::string_view part) const;  // an error line containing `part`
  int countLines(std::string_view part) const;
  void clear();

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
  LogCapture* previous_;
};

}  // namespace engine

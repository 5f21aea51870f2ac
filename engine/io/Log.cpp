/*
 * Sends each line to the sink of its channel, or to stdout or stderr while that sink is empty. The
 * sinks are static state shared by all callers, and a LogCapture installs its own pair there, so
 * lines land in its vectors instead of on the console. Captures form a stack through
 * activeCapture() and previous_, so they must be destroyed in reverse order of creation.
 */
#include "engine/io/Log.h"

#include <cstdio>

namespace engine {
namespace {

// A function-local static is built on first use, so logging during another static's initialization
// still finds a valid sink.
Log::Sink& infoSink() {
  static Log::Sink sink;
  return sink;
}
Log::Sink& errorSink() {
  static Log::Sink sink;
  return sink;
}
LogCapture*& activeCapture() {
  static LogCapture* capture = nullptr;
  return capture;
}

void writeLine(std::FILE* stream, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  // Flushed per line so that the output is not left in the buffer if the process aborts.
  std::fflush(stream);
}

}  // namespace

void Log::info(std::string_view line) {
  if (infoSink()) {
    infoSink()(line);
  } else {
    writeLine(stdout, line);
  }
}

void Log::error(std::string_view line) {
  if (errorSink()) {
    errorSink()(line);
  } else {
    writeLine(stderr, line);
  }
}

void Log::setInfoSink(Sink sink) { infoSink() = std::move(sink); }
void Log::setErrorSink(Sink sink) { errorSink() = std::move(sink); }

LogCapture::LogCapture() : previous_(activeCapture()) {
  activeCapture() = this;
  Log::setInfoSink([this](std::string_view line) { lines_.emplace_back(line); });
  Log::setErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  activeCapture() = previous_;
  if (previous_) {
    LogCapture* prev = previous_;
    // The lambda holds a raw pointer, so the outer capture must outlive this one.
    Log::setInfoSink([prev](std::string_view line) { prev->lines_.emplace_back(line); });
    Log::setErrorSink([prev](std::string_view line) { prev->errors_.emplace_back(line); });
  } else {
    Log::setInfoSink({});
    Log::setErrorSink({});
  }
}

bool LogCapture::hasLine(std::string_view part) const { return countLines(part) > 0; }

bool LogCapture::hasError(std::string_view part) const {
  for (const auto& line : errors_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::countLines(std::string_view part) const {
  int count = 0;
  for (const auto& line : lines_) {
    if (line.find(part) != std::string::npos) ++count;
  }
  return count;
}

void LogCapture::clear() {
  lines_.clear();
  errors_.clear();
}

}  // namespace engine

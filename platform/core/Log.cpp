/*
 * Builds one shared spdlog logger on first use and sends each message to its sinks: coloured
 * stderr, an in-memory capture and, once opened, a log file. The static state keeps typed pointers
 * to the capture and file sinks beside the logger, so the capture can be switched and the file
 * swapped while callers go on using the same logger. A message must pass the logger's level before
 * it reaches a sink, so the capture holds debug lines only after a verbose init.
 */
#include "platform/core/Log.h"

#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace platform {

namespace {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<std::string> lines;
    bool capturing = false;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!capturing)
            return;
        // The payload is the bare message, without the time and level that the pattern adds.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<CaptureSink> capture;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
};

LogState& state() {
    static LogState s = [] {
        LogState st;
        st.capture = std::make_shared<CaptureSink>();
        auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        st.logger = std::make_shared<spdlog::logger>("nightguard", spdlog::sinks_init_list{err, st.capture});
        st.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        st.logger->set_level(spdlog::level::info);
        st.logger->flush_on(spdlog::level::warn);
        return st;
    }();
    return s;
}

} // namespace

spdlog::logger& Log::logger() {
    return *state().logger;
}

void Log::init(bool verbose) {
    state().logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

void Log::openFile(const std::filesystem::path& file) {
    auto& st = state();
    auto& sinks = st.logger->sinks();
    // The old file sink leaves the list before a new one opens; otherwise a second call would
    // write to both files.
    if (st.file)
        std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(st.file));
    st.file.reset();
    try {
        // The false appends to an existing file. If opening throws, st.file stays null, so the
        // next call has nothing to erase.
        st.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
        st.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        sinks.push_back(st.file);
    } catch (const spdlog::spdlog_ex& e) {
        st.logger->warn("cannot open log file {}: {}; logging to stderr only", file.string(), e.what());
    }
}

void Log::startCapture() {
    auto& c = *state().capture;
    c.lines.clear();
    c.capturing = true;
}

void Log::stopCapture() {
    state().capture->capturing = false;
}

std::vector<std::string> Log::captured() {
    return state().capture->lines;
}

bool Log::capturedContains(const std::string& needle) {
    for (const auto& line : state().capture->lines)
        if (line.find(needle) != std::string::npos)
            return true;
    return false;
}

void Log::clearCapture() {
    state().capture->lines.clear();
}

} // namespace platform

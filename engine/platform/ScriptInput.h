#pragma once
// A script read from a file descriptor (a pipe, a terminal): reads end, as at the end of the script, as soon as the
// run is asked to quit, even when a quit signal landed while no read was waiting.
#include <streambuf>

namespace engine {

class ScriptInput : public std::streambuf {
public:
    explicit ScriptInput(int fd) : fd_(fd) {}

protected:
    int_type underflow() override;

private:
    int fd_;
    char buffer_[4096];
};

}  // namespace engine

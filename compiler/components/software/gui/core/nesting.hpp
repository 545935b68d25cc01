#pragma once
// A bound on how deep lists and maps nest while a value is walked, so that a
// container that holds itself, or one nested absurdly deep, is a failure
// rather than a stack overflow.

#include "errors.hpp"

namespace vistrel::detail {

class NestingGuard {
public:
    static constexpr int kMaxDepth = 500;

    NestingGuard() {
        if (++depth_ > kMaxDepth) {
            --depth_;
            throw WrongTypeError("the value nests lists and maps too deeply (or holds itself)");
        }
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static inline thread_local int depth_ = 0;
};

}  // namespace vistrel::detail

#pragma once
// Counts the nested event loops (modal windows, message boxes, dialogs) that are running, so that an
// unloaded window is deleted only from the outermost loop, never under a handler that is still running.

namespace pelvane {

class NestedLoopGuard {
public:
    NestedLoopGuard() { ++depth(); }
    ~NestedLoopGuard() { --depth(); }
    NestedLoopGuard(const NestedLoopGuard&) = delete;
    NestedLoopGuard& operator=(const NestedLoopGuard&) = delete;
    static int& depth() {
        static int d = 0;
        return d;
    }
};

}  // namespace pelvane

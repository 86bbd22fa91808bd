/*
 * Counts a JSON value's nested values with an explicit stack rather than recursion, stopping early
 * once past the limit.
 */
#include "app/net/off_thread_reading.h"

#include <vector>

namespace vorlen {

bool holdsMoreThan(const Json& value, int count) {
    int seen = 0;
    std::vector<const Json*> waiting{&value};
    while (!waiting.empty()) {
        const Json* next = waiting.back();
        waiting.pop_back();
        // Counting on pop means a count of 0 is always passed by the value itself.
        if (++seen > count) return true;
        if (next->is_structured()) {
            for (const Json& inner : *next) waiting.push_back(&inner);
        }
    }
    return false;
}

}  // namespace vorlen

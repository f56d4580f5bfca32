/*
 * Parses JSON and reports bad text as an empty result, after a scan that refuses too deep nesting
 * before a tree is built.
 */
#include "platform/core/Json.h"

namespace platform {

bool jsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char ch : text) {
        // Brackets inside a string do not nest, and a backslash keeps the next quote from ending
        // the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // With a limit of 2, [[1]] passes and [[[1]]] stops at its third bracket.
            if (++depth > limit)
                return false;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<Json> parseJson(std::string_view text, std::string* why) {
    if (!jsonDepthWithin(text, kMaxJsonDepth)) {
        if (why)
            *why = "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // The false turns parse exceptions off; bad text comes back as a discarded value.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (why)
            *why = "it is not valid JSON";
        return std::nullopt;
    }
    return j;
}

} // namespace platform

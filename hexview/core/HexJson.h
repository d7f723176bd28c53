#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// JSON documents the view reads: key bindings and structure templates.
namespace HEXVIEW::INTERNAL {

// The largest JSON file the view reads: far beyond any hand-written key bindings or template,
// and small enough that the parsed document cannot exhaust memory.
inline constexpr std::uint64_t kMaxJsonFileBytes = 16U << 20;

// The bytes of a file; nothing when it cannot be opened or read, or holds more than maxBytes.
[[nodiscard]] std::optional<std::string> ReadFileText(const std::string& path, std::uint64_t maxBytes);

// Parses a document whose root must be an object. A UTF-8 byte-order mark is skipped, and the
// parse is iterative, so no nesting depth can exhaust the stack (nor can freeing the document:
// its pool allocator frees no value one by one). False when the text is no JSON or its root is
// no object.
[[nodiscard]] bool ParseJsonObject(std::string_view text, rapidjson::Document& doc);

} // namespace HEXVIEW::INTERNAL
